/*
 * Packs a player record into a compact byte string and unpacks it again. Encode appends the fields
 * through a Writer and closes with a checksum of everything before it; Decode tests the magic, the
 * checksum and the version, in that order, before a Reader walks the fields. The bytes carry no
 * field names or tags, so both functions must keep exactly the same order and widths, and a change
 * to one needs the same change in the other. Faults found while reading are thrown, so a half-read
 * record is not returned.
 */
#include "game/progression/UserProgressBinary.h"

#include <array>
#include <bit>
#include <cstring>

namespace Game::Modules::User {
namespace {

constexpr std::string_view kMagic = "LMUD";

// Reflected CRC-32, one table lookup per byte. The table is built once, on the first call, and the
// text "123456789" gives 0xCBF43926.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

class Writer {
 public:
  template <class T>
  void Put(T value) {
    using U = std::make_unsigned_t<T>;
    U bits = static_cast<U>(value);
    // Shifting sends the low byte first whatever the host's byte order, and the unsigned type
    // keeps the bits of negative numbers: int32_t -2 goes out as FE FF FF FF.
    for (size_t i = 0; i < sizeof(T); ++i) out_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  void PutFloat(float value) { Put(std::bit_cast<uint32_t>(value)); }
  void PutBool(bool value) { Put<uint8_t>(value ? 1 : 0); }
  void PutString(const std::string& s) {
    // The length goes first, so the text may hold zero bytes; "ab" takes 4 + 2 = 6 bytes.
    Put(static_cast<uint32_t>(s.size()));
    out_ += s;
  }
  void PutRaw(std::string_view s) { out_ += s; }
  std::string& Bytes() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  template <class T>
  T Get() {
    using U = std::make_unsigned_t<T>;
    Need(sizeof(T));
    U bits = 0;
    // The step through unsigned char matters: a plain char of 0x80 or more could be sign-extended
    // and set the higher bits of the result.
    for (size_t i = 0; i < sizeof(T); ++i)
      bits |= static_cast<U>(static_cast<unsigned char>(in_[pos_ + i])) << (8 * i);
    pos_ += sizeof(T);
    return static_cast<T>(bits);
  }
  float GetFloat() { return std::bit_cast<float>(Get<uint32_t>()); }
  bool GetBool() {
    const uint8_t b = Get<uint8_t>();
    if (b > 1) throw std::runtime_error("binary save: bad flag value");
    return b == 1;
  }
  std::string GetString() {
    const uint32_t n = Get<uint32_t>();
    // Must come before substr, which would quietly shorten an overlong request while pos_ still
    // moved on by the full n.
    Need(n);
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  // A list count, checked against the bytes left so that a bad count cannot allocate wildly.
  uint32_t GetCount(size_t minEntryBytes) {
    const uint32_t n = Get<uint32_t>();
    // Multiplied in 64 bits because 0x20000000 entries of 8 bytes make 2^32, which would wrap to 0
    // in 32 bits and pass the test.
    if (static_cast<uint64_t>(n) * minEntryBytes > in_.size() - pos_)
      throw std::runtime_error("binary save: list longer than the file");
    return n;
  }
  bool AtEnd() const { return pos_ == in_.size(); }

 private:
  void Need(size_t n) const {
    // Subtracting cannot wrap because pos_ stays within the input: both places that advance it
    // call Need first. Writing pos_ + n instead could overflow.
    if (in_.size() - pos_ < n) throw std::runtime_error("binary save: truncated");
  }
  std::string_view in_;
  size_t pos_ = 0;
};

}  // namespace

std::string UserProgressBinary::Encode(const UserProgressData& record) {
  Writer w;
  w.PutRaw(kMagic);
  w.Put(kVersion);
  w.Put(static_cast<uint16_t>(record.loginType));
  w.Put(record.userId);
  w.PutBool(record.isSynced);
  const SavedProgress& p = record.savedProgress;
  w.Put(p.gc);
  w.PutFloat(p.xp);
  w.Put(p.userLevel);
  w.PutString(p.unlockTime);
  w.Put(static_cast<uint32_t>(p.dailyAdWatchData.size()));
  for (const auto& d : p.dailyAdWatchData) {
    w.Put(d.day);
    w.Put(d.watchAdCount);
  }
  w.Put(static_cast<uint32_t>(p.achievmentsData.size()));
  for (const auto& a : p.achievmentsData) {
    w.PutString(a.type);
    w.Put(a.target);
    w.Put(a.rewardGC);
    w.Put(a.rewardXP);
    w.Put(a.isCompleted);
    w.Put(a.currentProgress);
  }
  w.Put(static_cast<uint32_t>(p.dailyLoginRewardClaimData.size()));
  for (const auto& d : p.dailyLoginRewardClaimData) {
    w.Put(d.day);
    w.PutBool(d.isClaimed);
  }
  w.Put(p.currentLoggedInDay);
  // The checksum is computed before Put appends it, so it covers the magic and version too but not
  // itself. Nothing may be written after this.
  w.Put(Crc32(w.Bytes()));
  // Bytes() returns a reference, so without the move the whole buffer would be copied.
  return std::move(w.Bytes());
}

UserProgressData UserProgressBinary::Decode(std::string_view bytes) {
  // The minimum is 4 + 2 + 4 = 10 bytes, which also keeps the subtraction below from wrapping.
  if (bytes.size() < kMagic.size() + sizeof(uint16_t) + sizeof(uint32_t) ||
      bytes.substr(0, kMagic.size()) != kMagic)
    throw std::runtime_error("binary save: not a save file");
  const std::string_view body = bytes.substr(0, bytes.size() - sizeof(uint32_t));
  Reader tail(bytes.substr(body.size()));
  // Checked before the version, so a damaged version field is reported as a checksum mismatch.
  if (tail.Get<uint32_t>() != Crc32(body))
    throw std::runtime_error("binary save: checksum mismatch");

  Reader r(body.substr(kMagic.size()));
  const uint16_t version = r.Get<uint16_t>();
  if (version != kVersion)
    throw std::runtime_error("binary save: unknown version " + std::to_string(version));
  UserProgressData record;
  record.loginType = static_cast<GlobalConstants::LoginType>(r.Get<uint16_t>());
  record.userId = r.Get<int32_t>();
  record.isSynced = r.GetBool();
  SavedProgress& p = record.savedProgress;
  p.gc = r.Get<int64_t>();
  p.xp = r.GetFloat();
  p.userLevel = r.Get<int32_t>();
  p.unlockTime = r.GetString();
  for (uint32_t n = r.GetCount(8); n > 0; --n) {
    // Read into a local first because C++ does not fix the order in which function arguments are
    // evaluated; two reads in one call could swap the fields.
    const int32_t day = r.Get<int32_t>();
    p.dailyAdWatchData.emplace_back(day, r.Get<int32_t>());
  }
  // The smallest entry: 4 bytes of string length, four i32 (16) and one i64 (8) make 28.
  for (uint32_t n = r.GetCount(28); n > 0; --n) {
    Data::AchievmentProgressData a;
    a.type = r.GetString();
    a.target = r.Get<int32_t>();
    a.rewardGC = r.Get<int32_t>();
    a.rewardXP = r.Get<int32_t>();
    a.isCompleted = r.Get<int32_t>();
    a.currentProgress = r.Get<int64_t>();
    p.achievmentsData.push_back(std::move(a));
  }
  // An i32 and a one-byte flag make 5.
  for (uint32_t n = r.GetCount(5); n > 0; --n) {
    const int32_t day = r.Get<int32_t>();
    p.dailyLoginRewardClaimData.emplace_back(day, r.GetBool());
  }
  p.currentLoggedInDay = r.Get<int32_t>();
  if (!r.AtEnd()) throw std::runtime_error("binary save: trailing bytes");
  return record;
}

}  // namespace Game::Modules::User
