#!/usr/bin/env bash
# Without a display and without --headless the app says so in one line and fails; with
# --headless it plays a script and exits 0. Usage: run_no_display.sh APP SCRIPT OUT_DIR
set -euo pipefail
app=$1 script=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" --data-dir "$out/data" \
  >"$out/stdout" 2>"$out/stderr"
code=$?
set -e
lines=$(wc -l <"$out/stderr")
if [ "$code" -eq 0 ] || [ "$lines" -ne 1 ] || ! grep -q "no display" "$out/stderr"; then
  echo "expected a failure with one 'no display' line; got exit $code and:"; cat "$out/stderr"
  exit 1
fi
echo "without a display: $(cat "$out/stderr")"
env -u DISPLAY -u WAYLAND_DISPLAY "$app" --headless --scene Test --data-dir "$out/data" --autoplay "$script"
echo "headless script run: exit 0"
