#!/usr/bin/env bash
# Plays the first start as a guest and the silent next start of lumora-mini headless, where
# frames run as fast as they can: each script's waits must still reach the lobby, as the backend
# replies are waited for. Usage: run_headless_flow.sh APP SCRIPT_DIR OUT_DIR
set -euo pipefail
app=$1 scripts=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
for run in first_start next_start; do
  "$app" --headless --data-dir "$out/data" --seed 7 --autoplay "$scripts/$run.autoplay"
  echo "$run: reached the lobby"
done
