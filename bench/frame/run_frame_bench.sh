#!/usr/bin/env bash
# Runs the frame-time benchmark under a virtual display with SDL's software renderer.
# Usage: bench/frame/run_frame_bench.sh [BUILD_DIR] [benchmark flags...]
set -euo pipefail
build=${1:-build}
shift || true
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/frame/frame_bench" "$@"
