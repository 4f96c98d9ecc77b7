/*
 * Fills a snapshot of the battle in two ways and turns its parts into JSON. Take runs the function
 * registered for each part, which writes into the snapshot, while FromJson rebuilds one from a
 * state in the dump's shape through small readers that tolerate missing or mistyped fields. The
 * registered functions sit in one table shared by all snapshots, so a part has to be registered
 * before Take can find anything for it. The ToJson overloads write the same keys that FromJson
 * reads back.
 */
#include "game/autoplay/BattleSnapshot.h"

#include <array>
#include <exception>
#include <utility>

namespace game {
namespace {

using nlohmann::json;
using Part = BattleSnapshot::Part;

// Built on first use, so registering during another file's static initialisation still finds the
// table. Entries start out null, which means no source.
std::array<BattleSnapshot::Source, BattleSnapshot::kParts>& Sources() {
  static std::array<BattleSnapshot::Source, BattleSnapshot::kParts> sources{};
  return sources;
}

// The value indexes the table unchecked, so parts must number from 0 to kParts - 1.
size_t IndexOf(Part part) { return static_cast<size_t>(part); }

json OrNull(const std::optional<int>& v) { return v ? json(*v) : json(nullptr); }

// Readers of a hand-made or dumped state: a field of the wrong kind reads as missing.
float Num(const json& j, const char* key, float fallback = 0) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

bool Flag(const json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The pointer refers into state, so it holds only while state lives unchanged; a missing key or
// another kind gives nullptr.
const json* ArrayAt(const json& state, const char* key) {
  auto it = state.find(key);
  return it != state.end() && it->is_array() ? &*it : nullptr;
}

const json* ObjectAt(const json& state, const char* key) {
  auto it = state.find(key);
  return it != state.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

BattleSnapshot::Source BattleSnapshot::SetSource(Part part, Source source) {
  // Hands back the source it replaces, so that a caller can restore it later; a null source
  // unregisters the part.
  return std::exchange(Sources()[IndexOf(part)], source);
}

bool BattleSnapshot::HasSource(Part part) { return Sources()[IndexOf(part)] != nullptr; }

void BattleSnapshot::Clear(Part part) {
  switch (part) {
    case Part::Battle:
      battle.reset();
      break;
    case Part::Cards:
      cards.clear();
      break;
    case Part::Heroes:
      heroes.clear();
      break;
    case Part::Enemies:
      enemies.clear();
      break;
    case Part::Suns:
      suns.clear();
      break;
    case Part::Ui:
      ui.reset();
      break;
    case Part::Champion:
      champion.reset();
      break;
  }
}

void BattleSnapshot::Take(std::initializer_list<Part> parts) {
  for (Part part : parts) {
    Source source = Sources()[IndexOf(part)];
    // Without a source the part is emptied, so nothing from an earlier reading lingers.
    if (!source) {
      Clear(part);
      continue;
    }
    // A source that throws midway may leave its part half filled, so the handler empties it and
    // the loop goes on with the remaining parts.
    try {
      source(*this);
    } catch (const std::exception&) {
      // As a dump section that fails: nothing to read there this time.
      Clear(part);
    }
  }
}

void BattleSnapshot::TakeAll() {
  Take({Part::Battle, Part::Cards, Part::Heroes, Part::Enemies, Part::Suns, Part::Ui, Part::Champion});
}

json BattleSnapshot::ToJson(const std::optional<Battle>& battle) {
  // Null is not an object, so FromJson reads an absent battle back as absent rather than as one
  // with zero sun.
  if (!battle) return nullptr;
  json j;
  j["sun"] = battle->sun;
  j["level"] = battle->level;
  j["score"] = battle->score;
  j["gameOver"] = battle->gameOver;
  j["clock"] = battle->clock;
  return j;
}

json BattleSnapshot::ToJson(const std::vector<Card>& cards) {
  json out = json::array();
  for (const Card& c : cards)
    out.push_back({{"name", c.name}, {"cost", c.cost}, {"cooling", c.cooling}, {"cooldownLeft", c.cooldownLeft}});
  return out;
}

json BattleSnapshot::ToJson(const std::vector<Hero>& heroes) {
  json list = json::array();
  for (const Hero& h : heroes) {
    json j;
    j["key"] = h.key;
    j["row"] = h.row;
    // Null keeps a hero without a column apart from one in column 0.
    j["col"] = OrNull(h.col);
    j["x"] = h.x;
    j["y"] = h.y;
    j["state"] = h.state;
    j["hp"] = h.hp;
    j["maxHp"] = h.maxHp;
    j["weapon"] = h.weapon;
    j["levelAttribute"] = h.levelAttribute;
    j["levelSkill"] = h.levelSkill;
    // The presence of this object is what FromJson turns back into hasSkill.
    if (h.hasSkill) j["skill"] = {{"state", h.skillState}, {"cd", h.skillCd}, {"ready", h.skillReady}};
    list.push_back(std::move(j));
  }
  return list;
}

json BattleSnapshot::ToJson(const std::vector<Enemy>& enemies) {
  json list = json::array();
  for (const Enemy& e : enemies)
    list.push_back(
        {{"key", e.key}, {"row", e.row}, {"x", e.x}, {"y", e.y}, {"state", e.state}, {"hp", e.hp}, {"maxHp", e.maxHp}});
  return list;
}

json BattleSnapshot::ToJson(const std::vector<Sun>& suns) {
  json out = json::array();
  for (const Sun& s : suns) out.push_back({{"x", s.x}, {"y", s.y}, {"flying", s.flying}, {"sky", s.sky}});
  return out;
}

json BattleSnapshot::ToJson(const std::optional<Ui>& ui) {
  if (!ui) return nullptr;
  return {{"gameOver", ui->gameOver},
          {"paused", ui->paused},
          {"time", ui->time},
          {"score", ui->score},
          {"message", ui->message}};
}

json BattleSnapshot::ToJson(const std::optional<Champion>& champion) {
  if (!champion) return nullptr;
  json j;
  j["form"] = OrNull(champion->form);
  j["state"] = champion->state ? json(*champion->state) : json(nullptr);
  // Off the field both coordinates are null, and FromJson works out onField from that.
  j["x"] = champion->onField ? json(champion->x) : json(nullptr);
  j["y"] = champion->onField ? json(champion->y) : json(nullptr);
  j["energy"] = champion->energy;
  j["inGame"] = champion->inGame;
  return j;
}

BattleSnapshot BattleSnapshot::FromJson(const json& state) {
  BattleSnapshot s;
  if (!state.is_object()) return s;
  if (const json* b = ObjectAt(state, "battle"))
    s.battle = Battle{static_cast<int32_t>(Num(*b, "sun")), static_cast<int32_t>(Num(*b, "level")),
                      static_cast<int32_t>(Num(*b, "score")), Flag(*b, "gameOver", false), Num(*b, "clock")};
  // Cards are looked up by name, so an entry without one is dropped. A missing cooling flag reads
  // as cooling, which keeps AutoPlayer from dragging a card that may not be ready.
  if (const json* cs = ArrayAt(state, "cards"))
    for (const json& c : *cs)
      if (c.is_object() && c.contains("name") && c["name"].is_string())
        s.cards.push_back({c["name"].get<std::string>(), static_cast<int32_t>(Num(c, "cost")), Flag(c, "cooling", true),
                           Num(c, "cooldownLeft")});
  if (const json* hs = ArrayAt(state, "heroes"))
    for (const json& h : *hs) {
      if (!h.is_object()) continue;
      Hero hero;
      hero.key = Text(h, "key");
      // Row -1 lies off the board, so AutoPlayer passes over a hero whose row is unknown.
      hero.row = static_cast<int>(Num(h, "row", -1));
      if (auto col = h.find("col"); col != h.end() && col->is_number()) hero.col = static_cast<int>(Num(h, "col"));
      hero.x = Num(h, "x");
      hero.y = Num(h, "y");
      hero.state = Text(h, "state");
      hero.hp = Num(h, "hp");
      hero.maxHp = Num(h, "maxHp");
      hero.weapon = Text(h, "weapon");
      hero.levelAttribute = Flag(h, "levelAttribute", false);
      hero.levelSkill = Flag(h, "levelSkill", false);
      if (const json* skill = ObjectAt(h, "skill")) {
        hero.hasSkill = true;
        hero.skillState = Text(*skill, "state");
        hero.skillCd = Num(*skill, "cd");
        hero.skillReady = Flag(*skill, "ready", false);
      }
      s.heroes.push_back(std::move(hero));
    }
  // An enemy given only row 2 reads as x 1e9 and hp 1: it counts as a threat in that row, yet
  // stays beyond the champion's reach.
  if (const json* es = ArrayAt(state, "enemies"))
    for (const json& e : *es) {
      if (!e.is_object()) continue;
      // One without a place is far off; one without health is still standing.
      s.enemies.push_back({Text(e, "key"), static_cast<int>(Num(e, "row", -1)), Num(e, "x", 1e9f), Num(e, "y"),
                           Text(e, "state"), Num(e, "hp", 1), Num(e, "maxHp", 1)});
    }
  // Without a flying flag a sun counts as landed, so AutoPlayer goes to collect it.
  if (const json* ss = ArrayAt(state, "suns"))
    for (const json& sun : *ss)
      if (sun.is_object())
        s.suns.push_back({Num(sun, "x"), Num(sun, "y"), Flag(sun, "flying", false), Flag(sun, "sky", false)});
  if (const json* u = ObjectAt(state, "ui"))
    s.ui = Ui{Flag(*u, "gameOver", false), Flag(*u, "paused", false), Text(*u, "time"), Text(*u, "score"),
              Text(*u, "message")};
  if (const json* c = ObjectAt(state, "champion")) {
    Champion champion;
    if (auto form = c->find("form"); form != c->end() && form->is_number())
      champion.form = static_cast<int>(Num(*c, "form"));
    // A state of another kind is kept as its JSON text, the number 3 as "3", because AutoPlayer
    // holds back the summon for any state at all and dropping it would look like none.
    if (auto st = c->find("state"); st != c->end() && !st->is_null())
      champion.state = st->is_string() ? st->get<std::string>() : st->dump();
    const auto x = c->find("x"), y = c->find("y");
    // Both coordinates must be numbers: x 1.5 with a null y is off the field, though x still reads
    // 1.5.
    champion.onField = x != c->end() && x->is_number() && y != c->end() && y->is_number();
    champion.x = Num(*c, "x");
    champion.y = Num(*c, "y");
    champion.energy = Num(*c, "energy");
    // Read as on the field unless the state says otherwise, so that nothing is summoned on a guess.
    champion.inGame = Flag(*c, "inGame", true);
    s.champion = std::move(champion);
  }
  return s;
}

}  // namespace game
