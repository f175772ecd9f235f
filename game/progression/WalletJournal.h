#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Game::Modules::User {

// One coin change as the backend counts it: a 32-bit amount, its direction and an id that the
// backend counts once, however often it is sent.
struct CoinChange {
  std::string id;
  int32_t amount = 0;
  bool isSubtracting = false;

  bool operator==(const CoinChange&) const = default;
};

// A spin whose stake is taken and whose round is not over yet.
struct PendingSpin {
  std::string slot;               // the slot's name, for the player
  int64_t stake = 0;              // what the spin took from the balance
  std::optional<int64_t> win;     // what it pays, when its stops tell all of it
  int32_t bet = 0;                // per line, the bet of the free-spin run it may unlock
  bool unlocksFreeSpins = false;  // its stops unlock a run, played after `win` is paid

  bool operator==(const PendingSpin&) const = default;
};

// A free-spin run a paid spin unlocked and that has not ended: its slot resumes it, at the
// unlocking spin's bet, from the state written with the last free spin it paid.
struct FreeSpinRun {
  std::string slot;   // the slot's name, for the player
  int32_t bet = 0;    // per line
  std::string state;  // the slot's own record of the run (JSON text); empty before it began
  // What the free spin in play drew (the slot's JSON text: its stops), written before they show;
  // empty once that spin's state is saved. A resumed run plays that spin on these stops again.
  std::string drawn;

  bool operator==(const FreeSpinRun&) const = default;
};

// The wallet's own durable file, written before the save and before any report: the coin
// changes the backend has not acknowledged (the outbox), the balance step the save may still
// miss, the spin in play and the free-spin run in play. One write of this file is the local commit
// of a coin change, so a crash leaves each change either nowhere or here, from where it reaches the
// save and the backend.
class WalletJournal {
 public:
  // The balance step of the last change: the save holds `after` once the change reached it.
  struct BalanceStep {
    int64_t before = 0;
    int64_t after = 0;
    bool operator==(const BalanceStep&) const = default;
  };

  explicit WalletJournal(std::filesystem::path file);

  // Reads the file; a missing one is an empty journal, an unreadable one is kept aside as
  // "<file>.corrupt-<time>" and the journal starts empty. Leftover temp files are removed.
  void Load();
  // Writes the whole journal atomically; false when it could not (the state stays in memory and
  // goes out with the next Commit).
  bool Commit();
  // Forgets everything and deletes the file (sign-out).
  void Erase();

  // Queues the backend's share of moving the balance by `delta`, split into 32-bit pieces, each
  // with a fresh id; beyond kMaxPieces pieces the report saturates. Not written until Commit.
  // While the last change queued in this run has not been handed to the backend, the first piece
  // joins it (a debit onto a debit, or any change of the other direction, within 32 bits), so an
  // outbox that cannot be sent stays short; what it returns is then the joined change.
  std::vector<CoinChange> Queue(int64_t delta);
  // The backend was given `id`: from now on it is never joined with another change.
  void MarkHandedOver(const std::string& id);
  static constexpr uint64_t kMaxPieces = 8;
  // Drops `id` from the outbox once the backend acknowledged it; true when it was there.
  bool Acknowledge(const std::string& id);
  const std::vector<CoinChange>& Outbox() const { return outbox_; }

  std::optional<BalanceStep> balanceStep;
  std::optional<PendingSpin> pendingSpin;
  std::optional<FreeSpinRun> freeSpinRun;

  const std::filesystem::path& File() const { return file_; }
  // The file as text (what Commit writes).
  std::string ToJsonText() const;

 private:
  bool FromJsonText(const std::string& text);

  std::filesystem::path file_;
  std::string device_;  // random, so ids from two installs of one account never collide
  uint64_t nextSequence_ = 1;
  std::vector<CoinChange> outbox_;
  // Ids queued in this run and not handed to the backend yet; a loaded outbox may have been
  // sent before a crash, so none of it is here.
  std::vector<std::string> fresh_;
};

}  // namespace Game::Modules::User
