# Shared by the crash loops: the slot's scripts, reads of the journal, save and backend files,
# and the agreement they must end in. Sourced; expects $app, $scripts, $out, $data and $slot.

fail() { echo "crash loop: $*"; exit 1; }
journal() { sqlite3 :memory: "SELECT coalesce(json_extract(readfile('$data/WalletJournal.json'), '$1'), '')"; }
save_gc() { sqlite3 :memory: "SELECT json_extract(readfile('$data/UserData.json'), '\$.savedProgress.gc')"; }
backend_gc() { sqlite3 "file:$data/backend.db?mode=ro" "SELECT gc FROM profiles"; }
# A run is in play, or the spin in play unlocks one: the next start resumes it in the slot.
run_in_play() { [[ -n $(journal '$.freeSpinRun.slot') || $(journal '$.pendingSpin.unlocksFreeSpins') == 1 ]]; }

# Writes the scripts into $out with the slot's own paths (the originals name FiestaParade's) and
# points $scripts there. A run that starts over shows its start: FiestaParade's unlocked popup and
# its option, the others' start button.
slot_scripts() {
  local intro run_start
  case $slot in
    FiestaParade)
      # A run not begun shows its unlocked popup again, then the option choice.
      intro=Canvas/FPIntroView/ContinueButton
      run_start='Canvas/FreeSpinUnlockedPopup/Panel/CloseButton\nwait 1.5\ntap-if Canvas/SelectionPopup/Root/Option0' ;;
    BrewHaul) intro=Canvas/Intro/TapToContinue run_start=Canvas/Popups/FreeSpinPopup/StartButton ;;
    GrillKing)
      intro=Canvas/GrillKingSlotInfoView/TapToContinue
      run_start=Canvas/Popups/FreeSpinStartPopup/Panel/StartButton ;;
    *) echo "crash loop: no slot $slot"; exit 2 ;;
  esac
  local name
  for name in "$scripts"/*.autoplay; do
    sed -e "s|Canvas/SlotView/FiestaParade|Canvas/SlotView/$slot|" \
      -e "s|Canvas/FPIntroView/ContinueButton|$intro|" -e "s|RUN_START|$run_start|" \
      "$name" > "$out/$(basename "$name")"
  done
  scripts=$out
}

# Signs a guest in on the fresh data folder and notes where the save and the backend start.
first_start() {
  "$app" --headless --data-dir "$data" --seed 1 --autoplay "$scripts/first_start.autoplay" \
    > "$out/first.log" 2>&1 || fail "the first start did not reach the lobby"
  start_save=$(save_gc)
  start_backend=$(backend_gc)
  echo "start: save $start_save, backend $start_backend"
}

# The save and the backend moved by the same amount since $start_save / $start_backend, every
# coin change the wallet issued was counted once, nothing waits to be sent, settled or played.
check_agreement() {
  local end_save end_backend issued device counted newest expect
  end_save=$(save_gc)
  end_backend=$(backend_gc)
  issued=$(($(journal '$.nextSequence') - 1))
  device=$(journal '$.device')
  counted=$(sqlite3 "file:$data/backend.db?mode=ro" \
    "SELECT count(*) FROM coin_changes WHERE change_id LIKE '$device-%'")
  newest=$(sqlite3 "file:$data/backend.db?mode=ro" \
    "SELECT max(CAST(substr(change_id, length('$device') + 2) AS INTEGER)) FROM coin_changes")
  echo "end: save $end_save, backend $end_backend, changes issued $issued, counted $counted"
  [[ $(journal '$.outbox') == "[]" ]] || fail "changes still wait for the backend: $(journal '$.outbox')"
  [[ -z $(journal '$.pendingSpin.stake') ]] || fail "a spin is still unsettled"
  [[ -z $(journal '$.freeSpinRun.slot') ]] || fail "a free-spin run was not finished: $(journal '$.freeSpinRun')"
  ((end_save - start_save == end_backend - start_backend)) ||
    fail "save moved by $((end_save - start_save)), backend by $((end_backend - start_backend))"
  # The backend keeps the newest 1000 ids per player.
  expect=$((issued < 1000 ? issued : 1000))
  ((counted == expect && newest == issued)) ||
    fail "the backend counted $counted ids up to $newest; the wallet issued $issued"
  issued_changes=$issued
}
