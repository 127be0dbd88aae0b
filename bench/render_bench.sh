#!/usr/bin/env bash
# The window's frame times on all cores and on the smallest machine (two
# cores, the software renderer on two threads), side by side.
#   bench/render_bench.sh [HP_BENCH] [ROUNDS]
# HP_BENCH defaults to build-bench/bench/hp_bench; ROUNDS (default 1) repeats
# each run, to show how noisy a shared machine is. Without a display the runs
# go under xvfb-run.
set -euo pipefail
bench=${1:-build-bench/bench/hp_bench}
rounds=${2:-1}
[ -x "$bench" ] || { echo "render_bench: no benchmark binary at $bench (./run bench builds it)" >&2; exit 2; }

in_window() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi
}

# One line per benchmark: its name, then median and p99 frame times and the
# process's CPU time per frame (all threads, the renderer's too), in ms.
figures() {
  sed -nE 's/^BM_RenderSceneInWindow\/([A-Za-z]+)\/.*cpu_ms=([0-9.]+).*median_ms=([0-9.]+) p99_ms=([0-9.]+).*/\1 \3 \4 \2/p'
}

run() {
  local label=$1
  shift
  for ((i = 1; i <= rounds; i++)); do
    in_window "$@" "$bench" --benchmark_filter=RenderSceneInWindow 2>/dev/null | figures |
      while read -r name median p99 cpu; do
        printf '%-10s %-16s median %7s  p99 %7s  cpu/frame %7s\n' "$label" "$name" "$median" "$p99" "$cpu"
      done
  done
}

run "all-cores" env
run "2-cores" env LP_NUM_THREADS=2 taskset -c 0,1
