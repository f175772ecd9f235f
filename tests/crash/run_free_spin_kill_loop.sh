#!/usr/bin/env bash
# Cuts a free-spin run short again and again: the game resumes the run in its slot and SIGKILLs
# itself a random while into it, until the run is over; then checks that the run ended, that
# every resume went on from where the last one stopped, and that the save, the backend and the
# counted coin changes agree.
# Usage: run_free_spin_kill_loop.sh APP SCRIPT_DIR OUT_DIR SLOT [MAX_KILLS] [SEED]
set -euo pipefail
app=$1 scripts=$2 out=$3 slot=$4 max_kills=${5:-40} seed=${6:-7}
command -v sqlite3 >/dev/null || { echo "crash loop: sqlite3 is missing (./setup installs it)"; exit 77; }
rm -rf "$out" && mkdir -p "$out"
data=$out/data
RANDOM=$seed
source "$(dirname "$0")/crash_common.sh"
slot_scripts

first_start

# The journal as a kill right after an unlocking spin's round leaves it: the run in play, not
# begun, at a bet every slot offers (10 per line).
case $slot in
  FiestaParade) name="Fiesta Parade" ;;
  BrewHaul) name="Brew Haul" ;;
  GrillKing) name="Grill King" ;;
esac
file=$data/WalletJournal.json
# No coin has moved yet, so the first start wrote no journal: this one starts it.
[[ -f $file ]] || echo '{"device":"c0ffee00c0ffee00","nextSequence":1,"outbox":[]}' > "$file"
sqlite3 :memory: "SELECT writefile('$file.new', json_set(readfile('$file'), '\$.freeSpinRun',
  json_object('slot', '$name', 'bet', 10, 'state', '')))" > /dev/null
mv "$file.new" "$file"

kills=0 progressed=0 mid_spin=0 last_state=
while run_in_play; do
  ((kills < max_kills)) || fail "the run did not end in $kills resumes (state: $(journal '$.freeSpinRun.state'))"
  # 1 to 15 s of game time into the resumed run: a free spin or a few.
  sed "s|RUN_WAIT|$((1 + RANDOM % 15))|" "$scripts/run_kill.autoplay" > "$out/run_kill_now.autoplay"
  rc=0
  "$app" --headless --data-dir "$data" --seed "$((kills + 2))" \
    --autoplay "$out/run_kill_now.autoplay" > "$out/run-$kills.log" 2>&1 &
  wait $! 2>/dev/null || rc=$?
  ((rc == 137)) || fail "resume $kills ended with $rc, not its crash (see $out/run-$kills.log)"
  kills=$((kills + 1))
  state=$(journal '$.freeSpinRun.state')
  # A kill while the reels turned: the next start replays that spin on the stops it drew.
  [[ -n $(journal '$.freeSpinRun.drawn') ]] && mid_spin=$((mid_spin + 1))
  echo "after kill $kills: ${state:-the run is over}"
  [[ -n $state && $state != "$last_state" ]] && progressed=$((progressed + 1))
  last_state=$state
done
echo "kills during the run: $kills, of them moved the run on: $progressed, cut a free spin" \
  "after its stops were drawn: $mid_spin"
((kills >= 2)) || fail "only $kills kills landed in the run; it proves nothing"

"$app" --headless --data-dir "$data" --seed 99 --autoplay "$scripts/lobby.autoplay" \
  > "$out/last.log" 2>&1 || fail "the last start did not end cleanly (see $out/last.log)"
check_agreement
((start_save != $(save_gc))) || fail "the run paid nothing"
echo "crash loop: the run ended; save, backend and every acknowledged change agree"
