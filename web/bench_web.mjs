// Frames per second of a level in the browser build (headless Chromium, its
// WebGL on the CPU) against the desktop window (Xvfb, Mesa on the CPU) on the
// same machine, both at 1280x720, the level entered the same way.
//   node web/bench_web.mjs [LEVEL] [SECONDS]      (default: level 20, 10 s)
// Needs build-web/ (./run web) and build/hidepoint (./run build).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import { browserArguments, browserPath } from './browser.mjs';

const level = Number(process.argv[2] ?? 20);
const seconds = Number(process.argv[3] ?? 10);
const page2 = level > 10;

// The console lines that open the level from the level select, every level unlocked.
const intoLevel = [
  { op: 'prefs', key: 'levels', type: 'int', value: 19 },
  { op: 'prefs', key: 'energy', type: 'int', value: 50 },
  { op: 'load', scene: 2 },
  ...(page2 ? [{ op: 'click', path: '/Canvas/Next' }, { op: 'frames', n: 60 }] : []),
  { op: 'click', path: `/Canvas/Page${page2 ? 2 : 1}/Level${level}` },
  { op: 'wait', scene: 3, timeout: 10 },
  { op: 'frames', n: 30 },
  { op: 'click', path: '/Canvas/Start' },
  { op: 'wait', scene: 4, timeout: 30 },
  { op: 'ads', action: 'close' },
];
const closesAnAd = (line) => line.op === 'ads';

// A line that did not do what it asked stops the run: the figure would be of another scene.
function check(line, answer) {
  const done = answer.ok && (line.op !== 'wait' || answer.held) && (line.op !== 'click' || answer.clicked);
  if (!done && !closesAnAd(line)) throw new Error(`${JSON.stringify(line)}: ${JSON.stringify(answer)}`);
}

async function inBrowser() {
  const server = await serve(resolve('build-web'), 0);
  const browser = await chromium.launch({ executablePath: browserPath(), args: browserArguments });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const run = async (json) => JSON.parse(await page.evaluate(
      (line) => Module.ccall('hp_console', 'string', ['string'], [line]), JSON.stringify(json)));
    for (;;) {
      const started = await page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true);
      if (started && (await run({ op: 'time' })).sceneIndex === 1) break;
      await new Promise((done) => setTimeout(done, 200));
    }
    for (const line of intoLevel) {
      const answer = await run(line);
      check(line, answer);
    }
    await new Promise((done) => setTimeout(done, 3000));  // the first soldiers come on
    const before = await run({ op: 'time' });
    await new Promise((done) => setTimeout(done, seconds * 1000));
    const after = await run({ op: 'time' });
    if (after.sceneName !== 'Level') throw new Error(`measured ${after.sceneName}, not the level`);
    await page.screenshot({ path: resolve('build-web/screenshots', `bench_level${level}.png`) });
    return (after.frame - before.frame) / (after.unscaledTime - before.unscaledTime);
  } finally {
    await browser.close();
    server.close();
  }
}

// The desktop window under the console: each `frames` line is one engine
// frame, drawn and shown before the answer, as the play loop does.
async function inWindow() {
  const data = mkdtempSync(join(tmpdir(), 'hp-bench-'));
  const game = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', 'build/hidepoint', 'drive', '--window',
                                  '--data-dir', data], { stdio: ['pipe', 'pipe', 'ignore'] });
  const answers = createInterface({ input: game.stdout })[Symbol.asyncIterator]();
  const run = async (json) => {
    game.stdin.write(JSON.stringify(json) + '\n');
    return JSON.parse((await answers.next()).value);
  };
  try {
    await run({ op: 'load', scene: 0 });
    await run({ op: 'wait', scene: 1, timeout: 10 });
    for (const line of intoLevel) {
      const answer = await run(line);
      check(line, answer);
    }
    await run({ op: 'frames', n: 180 });
    if ((await run({ op: 'time' })).sceneName !== 'Level') throw new Error('the window is not in the level');
    const start = process.hrtime.bigint();
    let frames = 0;
    while (Number(process.hrtime.bigint() - start) / 1e9 < seconds) {
      await run({ op: 'frames', n: 1 });
      ++frames;
    }
    return frames / (Number(process.hrtime.bigint() - start) / 1e9);
  } finally {
    game.stdin.end('{"op":"quit"}\n');
    await new Promise((done) => game.on('exit', done));
    rmSync(data, { recursive: true, force: true });
  }
}

const browserFps = await inBrowser();
const windowFps = await inWindow();
console.log(`level ${level}: browser (headless Chromium, WebGL 2 on SwiftShader) ${browserFps.toFixed(1)} fps; ` +
            `desktop window (Xvfb, Mesa llvmpipe) ${windowFps.toFixed(1)} fps`);
