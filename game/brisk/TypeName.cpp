/*
 * Turns runtime type information into readable names; ShortName trims what Demangle returns.
 */
#include "game/brisk/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace BriskTools {

std::string TypeName::Demangle(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // On failure the raw name is used, so the result is never null.
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string TypeName::ShortName(const std::type_info& type) {
  const std::string full = Demangle(type);
  // The last "::" outside template arguments starts the class name.
  size_t start = 0;
  // For "Game::Foo<Bar::Baz>" the inner "::" is at depth 1 and skipped, so start stays 6 and
  // "Foo<Bar::Baz>" is returned.
  int depth = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    const char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace BriskTools
