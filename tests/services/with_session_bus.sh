#!/bin/sh
# Runs the given command on a private session bus of its own, and stops the bus afterwards,
# also when the command fails or is interrupted.
set -u
info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || {
  echo "with_session_bus: could not start dbus-daemon" >&2
  exit 1
}
address=$(printf '%s\n' "$info" | sed -n 1p)
pid=$(printf '%s\n' "$info" | sed -n 2p)
trap 'kill "$pid" 2>/dev/null' EXIT INT TERM
DBUS_SESSION_BUS_ADDRESS=$address "$@"
