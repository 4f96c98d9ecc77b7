#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The battle as the driver's dump sections show it, as plain values: the `battle`, `cards`,
/// `heroes`, `enemies`, `suns`, `ui` and `champion` sections are each made from one of these
/// parts (ToJson), so the autoplayer, which reads the parts directly many times a second, and
/// a script reading `dump` see the same numbers. The content layer fills the parts (SetSource),
/// since it knows where in the scene they are.
struct BattleSnapshot {
  struct Battle {
    int32_t sun = 0;
    int32_t level = 0;
    int32_t score = 0;
    bool gameOver = false;
    float clock = 0;
    bool operator==(const Battle&) const = default;
  };
  struct Card {
    std::string name;
    int32_t cost = 0;
    bool cooling = true;
    float cooldownLeft = 0;
    bool operator==(const Card&) const = default;
  };
  struct Hero {
    std::string key;
    int row = 0;
    std::optional<int> col;  ///< none when the hero stands on no cell
    float x = 0, y = 0;
    std::string state;
    float hp = 0, maxHp = 0;
    std::string weapon;
    bool levelAttribute = false;
    bool levelSkill = false;
    bool hasSkill = false;  ///< whether the skill fields below mean anything
    std::string skillState;
    float skillCd = 0;
    bool skillReady = false;
    bool operator==(const Hero&) const = default;
  };
  struct Enemy {
    std::string key;
    int row = 0;
    float x = 0, y = 0;
    std::string state;
    float hp = 0, maxHp = 0;
    bool operator==(const Enemy&) const = default;
  };
  struct Sun {
    float x = 0, y = 0;
    bool flying = false;
    bool sky = false;
    bool operator==(const Sun&) const = default;
  };
  struct Ui {
    bool gameOver = false;
    bool paused = false;
    std::string time, score, message;
    bool operator==(const Ui&) const = default;
  };
  struct Champion {
    std::optional<int> form;           ///< 1 or 2 while one is on the field
    std::optional<std::string> state;  ///< its state while one is on the field
    bool onField = false;              ///< whether x and y mean anything
    float x = 0, y = 0;
    float energy = 0;
    bool inGame = false;
    bool operator==(const Champion&) const = default;
  };

  std::optional<Battle> battle;  ///< none outside the battle
  std::vector<Card> cards;
  std::vector<Hero> heroes;
  std::vector<Enemy> enemies;
  std::vector<Sun> suns;
  std::optional<Ui> ui;
  std::optional<Champion> champion;
  /// Set by the autoplayer, which reads the battle many times a second: the parts then leave
  /// as they were what its choices never read (a hero's state, health, weapon and skill; an
  /// enemy's kind, state and full health; the UI's texts). Otherwise every part is whole.
  bool forChoices = false;
  bool operator==(const BattleSnapshot&) const = default;

  enum class Part { Battle, Cards, Heroes, Enemies, Suns, Ui, Champion };
  static constexpr size_t kParts = 7;
  /// Fills one part of a snapshot; it may reuse what the part held (Refill).
  using Source = void (*)(BattleSnapshot&);
  /// Who fills a part (none leaves it empty); returns the one it replaces.
  static Source SetSource(Part part, Source source);
  static bool HasSource(Part part);
  /// Fills the given parts from the running game (a part whose source throws is left empty).
  void Take(std::initializer_list<Part> parts);
  /// Every part.
  void TakeAll();
  /// Empties a part.
  void Clear(Part part);

  /// The next element of a list being refilled: an old one, whose strings keep their room, or
  /// a new one. Trim the list to `used` once done.
  template <class T>
  static T& Refill(std::vector<T>& list, size_t& used) {
    if (used == list.size()) list.emplace_back();
    return list[used++];
  }

  /// The dump sections of the parts, as `dump` prints them (the battle section adds more of
  /// its own to its part).
  static nlohmann::json ToJson(const std::optional<Battle>& battle);
  static nlohmann::json ToJson(const std::vector<Card>& cards);
  static nlohmann::json ToJson(const std::vector<Hero>& heroes);
  static nlohmann::json ToJson(const std::vector<Enemy>& enemies);
  static nlohmann::json ToJson(const std::vector<Sun>& suns);
  static nlohmann::json ToJson(const std::optional<Ui>& ui);
  static nlohmann::json ToJson(const std::optional<Champion>& champion);

  /// A snapshot read back from a dump (or a hand-made state in the same shape). What a
  /// section lacks reads as nothing there: no sun, no card, a card still cooling, a hero or
  /// enemy on no row.
  static BattleSnapshot FromJson(const nlohmann::json& state);
};

}  // namespace game
