#!/usr/bin/env bash
# Kills lumora-mini with SIGKILL again and again while it auto-spins a slot headless, then lets
# one run end cleanly and checks that nothing split: the save's balance and the backend's moved
# by the same amount, every coin change the wallet issued was counted by the backend once,
# nothing waits in the outbox, no interrupted spin is left unsettled and every free-spin run a kill
# cut short was resumed in its slot and finished.
# Usage: run_crash_loop.sh APP SCRIPT_DIR OUT_DIR [KILLS] [SEED] [SLOT]
# SLOT is FiestaParade (the default), BrewHaul or GrillKing.
set -euo pipefail
app=$1 scripts=$2 out=$3 kills=${4:-24} seed=${5:-18} slot=${6:-FiestaParade}
command -v sqlite3 >/dev/null || { echo "crash loop: sqlite3 is missing (./setup installs it)"; exit 77; }
rm -rf "$out" && mkdir -p "$out"
data=$out/data
RANDOM=$seed
source "$(dirname "$0")/crash_common.sh"
grid_args=()
# The grid keeps every FiestaParade spin a small line win without free spins, whose option popup
# would stop auto-spin; the stake and the win are both taken each spin. The other slots' forced
# grids are not staked, so they spin drawn grids: wins, losses and now and then an unlock, whose
# run the next start resumes.
[[ $slot == FiestaParade ]] && grid_args=(--cheat-grid "H,H,H,C,C;C,S,C,S,S;S,C,PIC1,C,C")
slot_scripts

first_start

interrupted=0 known_outcome=0 settled_starts=0 killed=0 runs=0 in_run=0 resumed=0
while ((killed < kills)); do
  runs=$((runs + 1))
  ((runs <= 3 * kills)) || fail "only $killed of $runs runs were still going at their kill"
  script=autospin
  if [[ -f $data/WalletJournal.json ]] && run_in_play; then
    script=resume
    resumed=$((resumed + 1))
  elif [[ -f $data/WalletJournal.json && -n $(journal '$.pendingSpin.stake') ]]; then
    script=settled_autospin
    settled_starts=$((settled_starts + 1))
  fi
  "$app" --headless --data-dir "$data" --seed "$runs" "${grid_args[@]}" \
    --autoplay "$scripts/$script.autoplay" > "$out/run-$runs.log" 2>&1 &
  pid=$!
  # 0.1 s to 0.7 s of real time: some kills land in the start, most in auto-spin (a run plays
  # its spins in well under a second).
  sleep "$(printf '0.1%02d' $((RANDOM % 100)))"
  sleep "$(printf '0.%03d' $((RANDOM % 600)))"
  if kill -KILL "$pid" 2>/dev/null; then
    killed=$((killed + 1))
    wait "$pid" 2>/dev/null || true
  else
    wait "$pid" || fail "run $runs failed (see $out/run-$runs.log)"
  fi
  [[ -n $(journal '$.pendingSpin.stake') ]] && interrupted=$((interrupted + 1))
  [[ -n $(journal '$.pendingSpin.win') ]] && known_outcome=$((known_outcome + 1))
  run_in_play && in_run=$((in_run + 1))
done
echo "runs: $runs, kills: $killed, left a spin in play: $interrupted ($known_outcome with its win" \
  "known), starts that settled one: $settled_starts; left a free-spin run in play: $in_run," \
  "starts that resumed one: $resumed"

script=lobby
[[ -n $(journal '$.pendingSpin.stake') ]] && script=settled_lobby
run_in_play && script=resume
"$app" --headless --data-dir "$data" --seed 99 --autoplay "$scripts/$script.autoplay" \
  > "$out/last.log" 2>&1 || fail "the last start did not end cleanly (see $out/last.log)"

((interrupted >= 1)) || fail "no kill interrupted a spin; the loop proves nothing"
if ((${#grid_args[@]})); then
  # Each spin here pays a line win and nothing else, so its outcome goes into the stake's write.
  ((known_outcome == interrupted)) ||
    fail "$((interrupted - known_outcome)) interrupted spins had no outcome beside their stake"
else
  # Only an unlock leaves its outcome open; most drawn spins are plain.
  ((known_outcome >= 1)) || fail "no interrupted spin had its outcome beside its stake"
fi
check_agreement
((issued_changes > kills)) || fail "only $issued_changes coin changes in $kills runs: auto-spin did not run"
echo "crash loop: save, backend and every acknowledged change agree"
