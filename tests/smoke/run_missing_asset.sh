#!/usr/bin/env bash
# A manifest that lists a sprite whose file is gone: the app must stop with one line naming it.
# Usage: run_missing_asset.sh APP OUT_DIR
set -euo pipefail
app=$1 out=$2
if ! command -v xvfb-run >/dev/null; then
  echo "smoke: xvfb-run is missing (./setup installs it)"
  exit 77
fi
rm -rf "$out" && mkdir -p "$out/assets"
echo '{"sprites": [{"name": "lobby/bg", "file": "sprites/lobby/bg.png", "width": 1920, "height": 1080}]}' \
  >"$out/assets/manifest.json"
set +e
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x360x24" \
  "$app" --scene Test --assets "$out/assets" --data-dir "$out/data" --screenshot "$out/never.png" 2>"$out/stderr"
code=$?
set -e
expected="lumora-mini: missing asset: sprites/lobby/bg.png (looked in $out/assets)"
if [ "$code" -eq 0 ] || ! grep -qxF "$expected" "$out/stderr"; then
  echo "expected exit != 0 and the line: $expected"
  echo "got exit $code and:"; cat "$out/stderr"
  exit 1
fi
echo "missing asset reported: $expected"
