#!/usr/bin/env bash
# Plays an autoplay script in lumora-mini under a virtual display, saves a screenshot and checks
# that it is not blank. Usage: run_smoke.sh APP CHECKER SCRIPT OUT_DIR
set -euo pipefail
app=$1 checker=$2 script=$3 out=$4
if ! command -v xvfb-run >/dev/null; then
  echo "smoke: xvfb-run is missing (./setup installs it)"
  exit 77
fi
rm -rf "$out" && mkdir -p "$out"
# Dummy audio: the mixer runs without a sound card, like on a build machine.
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$app" --data-dir "$out/data" --seed 7 --scene Test --autoplay "$script" --screenshot "$out/screenshot.png"
"$checker" "$out/screenshot.png"
