// The JSON readers on arbitrary text: parsing bounded in depth, and every typed argument read
// either answers within its bounds or refuses with an ApiError; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/ApiError.h"
#include "server/Arguments.h"
#include "server/JsonText.h"
#include "server/Response.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void ReadEverything(const nlohmann::json& object) {
  server::Arguments args(object);
  for (const char* key : {"customId", "amount", "isSubstracting", "keys", "data", "", "a"}) {
    try {
      Check(args.String(key, 16, 1).size() <= 16);
    } catch (const server::ApiError& error) {
      Check(error.code() == server::ErrorCode::InvalidArguments);
    }
    try {
      if (auto text = args.OptionalString(key, 8)) Check(text->size() <= 8);
    } catch (const server::ApiError&) {
    }
    try {
      std::int64_t value = args.Int(key, -5, 1'000'000);
      Check(value >= -5 && value <= 1'000'000);
    } catch (const server::ApiError&) {
    }
    try {
      if (auto value = args.OptionalInt(key, INT32_MIN, INT32_MAX)) {
        Check(*value >= INT32_MIN && *value <= INT32_MAX);
      }
    } catch (const server::ApiError&) {
    }
    try {
      args.Bool(key);
      args.OptionalBool(key);
    } catch (const server::ApiError&) {
    }
    if (const nlohmann::json* raw = args.Find(key)) Check(!raw->is_null());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<nlohmann::json> parsed = server::JsonText::Parse(text);
  if (!parsed) return 0;
  Check(server::JsonText::WithinDepth(text, server::JsonText::kMaxDepth));
  // Stored strings are written back out: every parsed value must dump and read back.
  std::string dumped = parsed->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Check(server::JsonText::Parse(dumped).has_value());
  if (parsed->is_object()) ReadEverything(*parsed);
  // An answer carrying the value survives the wire form.
  server::Response answer = server::Response::Parse(server::Response::Success(*parsed).ToJson());
  Check(answer.Ok());
  return 0;
}
