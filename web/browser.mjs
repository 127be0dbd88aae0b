// Where Chromium is and how it starts here: the one on PATH (or HP_CHROMIUM),
// its WebGL on the CPU, and none of the background connections a closed
// network refuses. Playwright adds --no-sandbox itself.
import { execFileSync } from 'node:child_process';

export function browserPath() {
  if (process.env.HP_CHROMIUM) return process.env.HP_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

export const browserArguments = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
