/*
 * Holds the wallet journal in memory and stores it as one JSON file: an outbox of coin changes the
 * backend has yet to acknowledge, plus an optional balance step, spin in play and free-spin run.
 * Queue turns a balance change into outbox entries with unique ids, MarkHandedOver freezes an
 * entry, and Acknowledge drops it. These three touch memory only, so a change survives a crash
 * once Commit has written the file. Load replaces the whole state with the file's content, or with
 * an empty journal if that can't be read.
 */
#include "game/progression/WalletJournal.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/progression/RecordJson.h"

namespace Game::Modules::User {
namespace {

using nlohmann::json;

// 64 random bits as 16 hex digits; the buffer's 17th byte holds the terminating null.
std::string RandomDeviceTag() {
  std::random_device source;
  const uint64_t bits = (static_cast<uint64_t>(source()) << 32) ^ source();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

}  // namespace

WalletJournal::WalletJournal(std::filesystem::path file) : file_(std::move(file)) {}

// A missing file is a normal first start and leaves the journal empty.
void WalletJournal::Load() {
  engine::Files::RemoveLeftoverTemps(file_);
  *this = WalletJournal(file_);
  if (!engine::Files::Exists(file_)) return;
  std::optional<std::string> text = engine::Files::ReadAll(file_);
  // FromJsonText fills the members as it goes, so a failure halfway leaves a partial journal; that
  // is why the state is reset again below.
  if (text && FromJsonText(*text)) return;
  *this = WalletJournal(file_);
  // Moved away so that the next Commit does not overwrite the unreadable content.
  const std::optional<std::filesystem::path> aside = engine::Files::MoveAside(file_);
  engine::Log::Error("wallet journal " + file_.string() + " is unreadable; kept as " +
                     (aside ? aside->string() : std::string("(cannot be moved)")));
}

bool WalletJournal::Commit() {
  // The tag is drawn once and then stored, so ids keep the same prefix across restarts.
  if (device_.empty()) device_ = RandomDeviceTag();
  return engine::Files::WriteAtomic(file_, ToJsonText());
}

void WalletJournal::Erase() {
  *this = WalletJournal(file_);
  engine::Files::Remove(file_);
}

// Returns the entries to send, which is empty when the change is zero or cancels the last entry. A
// returned entry may be an earlier one with its amount altered, under the id it already had.
std::vector<CoinChange> WalletJournal::Queue(int64_t delta) {
  if (device_.empty()) device_ = RandomDeviceTag();
  std::vector<CoinChange> queued;
  const bool subtract = delta < 0;
  // The magnitude of INT64_MIN does not fit; one coin less is lost in no real balance.
  uint64_t left = subtract ? static_cast<uint64_t>(-(delta + 1)) + 1 : static_cast<uint64_t>(delta);
  constexpr uint64_t kPiece = std::numeric_limits<int32_t>::max();
  if (left > kMaxPieces * kPiece) {
    engine::Log::Error("coin change of " + std::to_string(delta) +
                       " is beyond what the backend takes; reported as " +
                       std::to_string(kMaxPieces * kPiece));
    left = kMaxPieces * kPiece;
  }
  // Only the newest entry can absorb this change, and only while it has not been handed over:
  // afterwards its id stands for a fixed amount. fresh_ is not saved, so entries read from the
  // file never merge.
  if (left > 0 && !outbox_.empty() &&
      std::find(fresh_.begin(), fresh_.end(), outbox_.back().id) != fresh_.end()) {
    CoinChange& last = outbox_.back();
    // A credit never joins a credit: the backend refuses a single win larger than the game pays.
    const bool joins = (last.isSubtracting && subtract) || last.isSubtracting != subtract;
    const int64_t joined = (last.isSubtracting ? -int64_t{last.amount} : int64_t{last.amount}) +
                           (subtract ? -static_cast<int64_t>(left) : static_cast<int64_t>(left));
    // The result must still fit the 32-bit amount of a single entry.
    const bool fits = left <= kPiece && joined >= -int64_t{kPiece} && joined <= int64_t{kPiece};
    if (joins && fits) {
      // A stake of 50 followed by a win of 50 leaves nothing to report, so the entry goes; its
      // sequence number is not reused.
      if (joined == 0) {
        std::erase(fresh_, last.id);
        outbox_.pop_back();
        return queued;
      }
      // A stake of 50 followed by a win of 80 becomes a credit of 30 under the stake's id. A
      // further win then gets its own entry.
      last.amount = static_cast<int32_t>(joined < 0 ? -joined : joined);
      last.isSubtracting = joined < 0;
      queued.push_back(last);
      return queued;
    }
  }
  while (left > 0) {
    // A change of 3,000,000,000, if the cap leaves it whole, becomes 2,147,483,647 and
    // 852,516,353, each with its own id.
    const uint64_t piece = left < kPiece ? left : kPiece;
    CoinChange change{device_ + "-" + std::to_string(nextSequence_++), static_cast<int32_t>(piece),
                      subtract};
    outbox_.push_back(change);
    fresh_.push_back(change.id);
    queued.push_back(std::move(change));
    left -= piece;
  }
  return queued;
}

void WalletJournal::MarkHandedOver(const std::string& id) {
  std::erase(fresh_, id);
}

bool WalletJournal::Acknowledge(const std::string& id) {
  // False for an id that is not in the outbox, such as one acknowledged twice.
  return std::erase_if(outbox_, [&](const CoinChange& c) { return c.id == id; }) > 0;
}

std::string WalletJournal::ToJsonText() const {
  json changes = json::array();
  for (const CoinChange& c : outbox_)
    changes.push_back({{"id", c.id}, {"amount", c.amount}, {"isSubtracting", c.isSubtracting}});
  json j = {{"device", device_}, {"nextSequence", nextSequence_}, {"outbox", changes}};
  if (balanceStep)
    j["balanceStep"] = {{"before", balanceStep->before}, {"after", balanceStep->after}};
  if (pendingSpin) {
    j["pendingSpin"] = {{"slot", pendingSpin->slot}, {"stake", pendingSpin->stake}};
    // Tests presence, not value: a recorded win of 0 is written, while a spin with no outcome yet
    // has no key.
    if (pendingSpin->win) j["pendingSpin"]["win"] = *pendingSpin->win;
    if (pendingSpin->bet) j["pendingSpin"]["bet"] = pendingSpin->bet;
    if (pendingSpin->unlocksFreeSpins) j["pendingSpin"]["unlocksFreeSpins"] = true;
  }
  if (freeSpinRun) {
    // The slot's state goes in as JSON, so the file stays one readable document.
    json state = json::parse(freeSpinRun->state, nullptr, false);
    // Text that is not valid JSON is kept as a plain string, which FromJsonText hands back
    // unchanged.
    if (state.is_discarded()) state = freeSpinRun->state;
    j["freeSpinRun"] = {{"slot", freeSpinRun->slot}, {"bet", freeSpinRun->bet}, {"state", state}};
    if (!freeSpinRun->drawn.empty()) {
      json drawn = json::parse(freeSpinRun->drawn, nullptr, false);
      if (drawn.is_discarded()) drawn = freeSpinRun->drawn;
      j["freeSpinRun"]["drawn"] = drawn;
    }
  }
  return j.dump();
}

// Appends to the outbox and leaves absent optional parts alone, so it expects a newly reset
// journal.
bool WalletJournal::FromJsonText(const std::string& text) {
  try {
    const json j = json::parse(text);
    device_ = j.at("device").get<std::string>();
    nextSequence_ = CheckedInteger<uint64_t>(j.at("nextSequence"), "nextSequence");
    for (const json& c : j.at("outbox")) {
      const auto amount = CheckedInteger<int32_t>(c.at("amount"), "amount");
      // The direction lives in isSubtracting, so an amount is at least 1; one bad entry rejects
      // the whole journal.
      if (amount <= 0) throw std::out_of_range("\"amount\" is not positive");
      outbox_.push_back({c.at("id").get<std::string>(), amount, c.at("isSubtracting").get<bool>()});
    }
    if (j.contains("balanceStep")) {
      const json& step = j["balanceStep"];
      balanceStep = BalanceStep{CheckedInteger<int64_t>(step.at("before"), "before"),
                                CheckedInteger<int64_t>(step.at("after"), "after")};
    }
    if (j.contains("pendingSpin")) {
      const json& spin = j["pendingSpin"];
      pendingSpin = PendingSpin{spin.at("slot").get<std::string>(),
                                CheckedInteger<int64_t>(spin.at("stake"), "stake"), std::nullopt};
      if (spin.contains("win")) pendingSpin->win = CheckedInteger<int64_t>(spin["win"], "win");
      if (spin.contains("bet")) pendingSpin->bet = CheckedInteger<int32_t>(spin["bet"], "bet");
      pendingSpin->unlocksFreeSpins = spin.value("unlocksFreeSpins", false);
    }
    if (j.contains("freeSpinRun")) {
      const json& run = j["freeSpinRun"];
      const json& state = run.at("state");
      freeSpinRun = FreeSpinRun{run.at("slot").get<std::string>(),
                                CheckedInteger<int32_t>(run.at("bet"), "bet"),
                                state.is_string() ? state.get<std::string>() : state.dump(),
                                {}};
      if (run.contains("drawn")) {
        const json& drawn = run["drawn"];
        freeSpinRun->drawn = drawn.is_string() ? drawn.get<std::string>() : drawn.dump();
      }
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("wallet journal: ") + e.what());
    return false;
  }
}

}  // namespace Game::Modules::User
