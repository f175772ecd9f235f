#!/usr/bin/env bash
# Plays the first start as a guest and the silent next start of lumora-mini under a virtual
# display, in real time, over one data folder. Usage: run_game_flow.sh APP SCRIPT_DIR OUT_DIR
set -euo pipefail
app=$1 scripts=$2 out=$3
if ! command -v xvfb-run >/dev/null; then
  echo "game flow: xvfb-run is missing (./setup installs it)"
  exit 77
fi
rm -rf "$out" && mkdir -p "$out"
for run in first_start next_start; do
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$app" --data-dir "$out/data" --seed 7 --autoplay "$scripts/$run.autoplay" \
    --screenshot "$out/$run.png"
  echo "$run: reached the lobby"
done
