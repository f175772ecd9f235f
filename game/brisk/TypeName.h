#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace BriskTools {

// Readable type names for messages and registries: "int", "string", "Game::Foo", and the
// class name alone, without namespaces, for keys.
class TypeName {
 public:
  // Readable name of T.
  template <class T>
  static std::string Of() {
    if constexpr (std::is_same_v<T, std::string>)
      return "string";
    else if constexpr (std::is_same_v<T, bool>)
      return "bool";
    else if constexpr (std::is_same_v<T, int32_t>)
      return "int";
    else if constexpr (std::is_same_v<T, int64_t>)
      return "long";
    else if constexpr (std::is_same_v<T, float>)
      return "float";
    else if constexpr (std::is_same_v<T, double>)
      return "double";
    else if constexpr (std::is_same_v<T, void>)
      return "void";
    else
      return Demangle(typeid(T));
  }
  // The compiler's name of `type`, demangled ("Game::Managers::UserDataManager").
  static std::string Demangle(const std::type_info& type);
  // The class name of `type` without its namespaces ("UserDataManager").
  static std::string ShortName(const std::type_info& type);
};

}  // namespace BriskTools
