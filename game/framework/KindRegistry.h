#pragma once
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The records of one family of kinds (hero kinds, enemy kinds) by exact key: the shared
// components read the record of their key instead of comparing keys. Content registers every
// kind while the program loads, so the records are in place before anything is built, in the
// game and in tests alike. Kind is a record with a string field `key`.
template <class Kind>
class KindRegistry {
 public:
  // A key registered again replaces its record in place (held references see the new one).
  static void Add(Kind kind) {
    Store& s = store();
    if (auto it = s.byKey.find(kind.key); it != s.byKey.end()) {
      *it->second = std::move(kind);
      return;
    }
    Kind& stored = s.records.emplace_back(std::move(kind));
    s.byKey.emplace(stored.key, &stored);
  }

  // The record of exactly this key, or nullptr.
  static const Kind* Find(std::string_view key) {
    const Store& s = store();
    auto it = s.byKey.find(key);
    return it == s.byKey.end() ? nullptr : it->second;
  }

  // The record of this key, or the plain kind (no rule of its own) for an unknown key.
  static const Kind& Of(std::string_view key) {
    static const Kind plain{};
    const Kind* kind = Find(key);
    return kind ? *kind : plain;
  }

  // Every registered kind, in registration order.
  static std::vector<const Kind*> All() {
    std::vector<const Kind*> list;
    for (const Kind& k : store().records) list.push_back(&k);
    return list;
  }

 private:
  struct Store {
    std::deque<Kind> records;  // a deque, so records never move while the list grows
    std::map<std::string, Kind*, std::less<>> byKey;
  };
  // Built on first use, whichever content file registers first.
  static Store& store() {
    static Store s;
    return s;
  }
};

}  // namespace game
