#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/math/SymbolTable.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/slot_engine/data/SymbolVsCodeData.h"

namespace Game::SlotEngine {

// A theme's symbol catalogue: code -> name, backdrop, image and wild value.
template <class C, class N, class T>
class GenericSlotSymbolCodevsName {
 public:
  using Entry = SymbolVsCodeData<C, N, T>;

  std::vector<Entry> datas;

  // The entry of `code`. The lookup is built on the first call; a repeated code stops the build
  // (std::invalid_argument) and a code without entry is an authoring error (std::out_of_range).
  const Entry& GetData(C code) const {
    if (!built_) Build();
    const auto it = symbolCodeDictionary.find(code);
    if (it == symbolCodeDictionary.end()) {
      throw std::out_of_range(std::string("no symbol table entry for ") +
                              std::string(EnumName(code)));
    }
    return datas[it->second];
  }

  // True when `code` has an entry.
  bool Contains(C code) const {
    if (!built_) Build();
    return symbolCodeDictionary.contains(code);
  }

  // The math's view: wild code and named wilds from C's members, wild values from the entries.
  Game::Math::SymbolTable ToMathSymbols() const {
    std::vector<Game::Math::SymbolTable::Member> members;
    for (const auto& m : EnumTraits<C>::kMembers) members.push_back({ToInt(m.value), m.name});
    auto table = Game::Math::SymbolTable::FromMembers(members);
    for (const Entry& e : datas) table.SetWildValue(ToInt(e.symbolCode), e.isWild);
    return table;
  }

  // code -> index into datas; built on first lookup, not stored.
  mutable std::map<C, size_t> symbolCodeDictionary;

 private:
  void Build() const {
    std::map<C, size_t> dict;
    for (size_t i = 0; i < datas.size(); ++i) {
      if (!dict.emplace(datas[i].symbolCode, i).second) {
        throw std::invalid_argument(std::string("symbol table lists ") +
                                    std::string(EnumName(datas[i].symbolCode)) + " twice");
      }
    }
    symbolCodeDictionary = std::move(dict);
    built_ = true;
  }

  mutable bool built_ = false;
};

}  // namespace Game::SlotEngine
