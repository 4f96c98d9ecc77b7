#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/hero/HeroKeys.h"

namespace game {
namespace {

constexpr int kRows = 6;
constexpr int kCols = 9;
const std::string kProducer(HeroKeys::Orlune);
const std::string kShooter(HeroKeys::Ismere);
const std::string kHoming(HeroKeys::Duvessa);
const std::string kLobber(HeroKeys::Gulvane);
const std::string kWall(HeroKeys::Brakka);
const std::string kExploder(HeroKeys::Pyrelle);
const std::string kHealer("HeroCard_Sorrel_Pellory");
const std::string kStunner("HeroCard_Corvin_Velsha");
const std::string kGuard("HeroCard_Brindle_Eskavel");
const std::string kCharger("HeroCard_Harrow_Rudmar");
// Skills worth their sun: the aura, the stuns, the heal, the blades, the charge, the roaming
// projectile and the homing shooter's slowing shots. (The wall's shield only shows.)
const std::set<std::string> kSkillsWorthBuying = {kProducer, kShooter, kHoming, kLobber,
                                                  kHealer,   kStunner, kGuard,  kCharger};
// The resident memory of this process (Linux), or 0 where it cannot be read.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return status ? kb : 0;
    }
  return 0;
}

// Sun kept back for the next defender when buying a skill or a support hero.
constexpr int kReserve = 200;
constexpr int kDearestSkill = 200;

struct HeroSeen {
  std::string key;
  int row = 0, col = 0;
  float x = 0, y = 0;
  bool skill = false;
};

struct Card {
  int cost = 0;
  bool ready = false;
};

struct View {
  int sun = 0;
  std::map<std::string, Card> cards;
  std::set<std::pair<int, int>> taken;
  std::array<int, kRows> threat{};     // enemies on the field per row
  std::array<float, kRows> nearest{};  // smallest enemy x per row
  std::array<int, kRows> attackers{};  // heroes that can hit something per row
  std::array<bool, kRows> wall{};
  std::array<bool, kRows> front{};  // a melee guard or stunner holds the row's last column
  std::array<bool, kRows> healer{};
  int producers = 0;
  std::vector<HeroSeen> heroes;
};

float Num(const nlohmann::json& j, const char* key, float fallback = 0) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

View Read(const nlohmann::json& s) {
  View v;
  v.nearest.fill(1e9f);
  if (auto b = s.find("battle"); b != s.end() && b->is_object()) v.sun = static_cast<int>(Num(*b, "sun"));
  if (auto cs = s.find("cards"); cs != s.end() && cs->is_array())
    for (auto& c : *cs)
      if (c.contains("name") && c["name"].is_string())
        v.cards[c["name"].get<std::string>()] = {static_cast<int>(Num(c, "cost")), !c.value("cooling", true)};
  if (auto hs = s.find("heroes"); hs != s.end() && hs->is_array())
    for (auto& h : *hs) {
      int r = static_cast<int>(Num(h, "row", -1)), c = static_cast<int>(Num(h, "col", -1));
      if (r < 0 || r >= kRows) continue;
      v.taken.insert({r, c});
      std::string key = h.value("key", "");
      auto i = static_cast<size_t>(r);
      if (key == kProducer)
        ++v.producers;
      else if (key == kWall)
        v.wall[i] = true;
      else if (key == kHealer)
        v.healer[i] = true;
      else if (key == kStunner || key == kGuard)
        v.front[i] = true;
      else
        ++v.attackers[i];
      v.heroes.push_back({key, r, c, Num(h, "x"), Num(h, "y"), h.value("levelSkill", false)});
    }
  if (auto es = s.find("enemies"); es != s.end() && es->is_array())
    for (auto& e : *es) {
      int r = static_cast<int>(Num(e, "row", -1));
      if (r < 0 || r >= kRows || Num(e, "hp", 1) <= 0) continue;
      ++v.threat[static_cast<size_t>(r)];
      v.nearest[static_cast<size_t>(r)] = std::min(v.nearest[static_cast<size_t>(r)], Num(e, "x"));
    }
  return v;
}

bool Affordable(const View& v, const std::string& card) {
  auto it = v.cards.find(card);
  return it != v.cards.end() && it->second.ready && it->second.cost <= v.sun;
}

std::vector<std::string> Drag(const std::string& card, int row, int col) {
  return {"hover " + card, "press",   "frames 1", "cell " + std::to_string(row) + " " + std::to_string(col),
          "frames 1",      "release", "frames 1"};
}

// The first free cell of a row from the left, between two columns.
int FreeColumn(const View& v, int row, int from, int to) {
  for (int c = from; c <= to; ++c)
    if (!v.taken.count({row, c})) return c;
  return -1;
}

// Attackers stand in columns 1 to 6; behind a wall, column 6 is kept for a healer.
int LastAttackerColumn(const View& v, int row) {
  auto i = static_cast<size_t>(row);
  return v.wall[i] && !v.healer[i] ? 5 : 6;
}

// The champion, once the meter allows and a row is in trouble (or the meter is full): over
// the row with the most enemies it can reach (the nearest one breaks a tie), on a free cell
// next to the front enemy, so that the press of the placement lands on no hero.
std::vector<std::string> Summon(const nlohmann::json& state, const View& v) {
  auto c = state.find("champion");
  if (c == state.end() || !c->is_object() || c->value("inGame", true) || Num(*c, "energy") < 100) return {};
  // One still leaving holds the field until it is gone.
  if (auto s = c->find("state"); s != c->end() && !s->is_null()) return {};
  constexpr float kSearchLimit = 3.2f;
  // A row is in trouble once its front enemy is two columns into the lawn, or two of its
  // enemies are within reach (measured over seeded battles: better than summoning at once).
  constexpr float kTroubleX = 2.0f;
  constexpr int kCrowd = 2;
  std::array<int, kRows> reachable{};
  std::array<float, kRows> front{};
  front.fill(1e9f);
  std::array<float, kRows> feet{};
  if (auto es = state.find("enemies"); es != state.end() && es->is_array())
    for (auto& e : *es) {
      int r = static_cast<int>(Num(e, "row", -1));
      float x = Num(e, "x", 1e9f);
      if (r < 0 || r >= kRows || Num(e, "hp", 1) <= 0 || x > kSearchLimit) continue;
      auto i = static_cast<size_t>(r);
      ++reachable[i];
      if (x < front[i]) {
        front[i] = x;
        feet[i] = Num(e, "y");
      }
    }
  int best = -1;
  for (int r = 0; r < kRows; ++r) {
    auto i = static_cast<size_t>(r);
    if (!reachable[i]) continue;
    if (best < 0 || reachable[i] > reachable[static_cast<size_t>(best)] ||
        (reachable[i] == reachable[static_cast<size_t>(best)] && front[i] < front[static_cast<size_t>(best)]))
      best = r;
  }
  if (best < 0) return {};
  auto b = static_cast<size_t>(best);
  // Below a full meter it is kept for a row in trouble: a full meter gains nothing by waiting.
  const bool trouble = front[b] < kTroubleX || reachable[b] >= kCrowd;
  if (Num(*c, "energy") < 200 && !trouble) return {};
  const float colWidth = 7.5f / kCols;  // the grid spans x -4.2 to 3.3 in nine columns
  int col = std::clamp(static_cast<int>((front[b] + 4.2f) / colWidth), 0, kCols - 1);
  int cell = -1;
  for (int d = 0; d < kCols && cell < 0; ++d)
    for (int near : {col + d, col - d})
      if (cell < 0 && near >= 0 && near < kCols && !v.taken.count({best, near})) cell = near;
  if (cell < 0) return {};
  std::ostringstream p;
  p << "pointer " << (-4.2f + (static_cast<float>(cell) + 0.5f) * colWidth) << " " << feet[b];
  return {"click SummonButton", "frames 1", p.str(), "frames 1", "press", "frames 1", "release", "frames 1"};
}

// Buys a skill that helps for the hero that needs it most: in the row with the most enemies,
// the front-most first. The press on the hero opens its panel.
std::vector<std::string> BuySkill(const View& v) {
  if (v.sun < kDearestSkill + kReserve) return {};
  const HeroSeen* best = nullptr;
  for (const HeroSeen& h : v.heroes) {
    if (h.skill || !kSkillsWorthBuying.count(h.key)) continue;
    auto score = [&](const HeroSeen& x) { return v.threat[static_cast<size_t>(x.row)] * 10 + x.col; };
    if (!best || score(h) > score(*best)) best = &h;
  }
  if (!best) return {};
  std::ostringstream p;
  p << "pointer " << best->x << " " << best->y + 0.2f;
  return {p.str(), "frames 1", "press", "frames 1", "release", "frames 1", "click Button_获取技能", "frames 1"};
}

// The support heroes, in a threatened row that a wall already holds: a stunner or a guard in
// front of the wall, where the enemies stop (both fight hand to hand), and a healer near the
// wall.
std::vector<std::string> Support(const View& v) {
  if (v.sun < kReserve + 150) return {};
  int best = -1;
  for (int r = 0; r < kRows; ++r) {
    auto i = static_cast<size_t>(r);
    if (!v.wall[i] || v.threat[i] < 2) continue;
    if (best < 0 || v.threat[i] > v.threat[static_cast<size_t>(best)]) best = r;
  }
  if (best < 0) return {};
  auto i = static_cast<size_t>(best);
  if (!v.front[i] && !v.taken.count({best, 8}))
    for (const std::string& card : {kStunner, kGuard})
      if (Affordable(v, card)) return Drag(card, best, 8);
  // Beside the wall, or diagonally behind it from a neighbouring row: both within its reach.
  if (!v.healer[i] && Affordable(v, kHealer))
    for (auto [r, c] : {std::pair{best, 6}, {best + 1, 6}, {best - 1, 6}})
      if (r >= 0 && r < kRows && !v.taken.count({r, c})) return Drag(kHealer, r, c);
  return {};
}

// After a drag of a hero card: whether that kind now stands on the cell it was dropped on.
void CountPurchase(const std::vector<std::string>& lines, AutoPlayer::Result& result) {
  if (lines.size() < 4 || lines[0].rfind("hover HeroCard_", 0) != 0 || lines[3].rfind("cell ", 0) != 0) return;
  const std::string key = lines[0].substr(6);
  int row = -1, col = -1;
  std::istringstream(lines[3].substr(5)) >> row >> col;
  nlohmann::json heroes = eng::Driver::Dump({"heroes"}).value("heroes", nlohmann::json::array());
  for (auto& h : heroes)
    if (h.value("key", "") == key && static_cast<int>(Num(h, "row", -1)) == row &&
        static_cast<int>(Num(h, "col", -1)) == col) {
      ++result.bought[key];
      return;
    }
}

}  // namespace

std::vector<std::string> AutoPlayer::Decide(const nlohmann::json& state) {
  // Paused (the window lost the focus, say): carry on, as a player would.
  if (auto ui = state.find("ui");
      ui != state.end() && ui->is_object() && ui->value("paused", false) && !ui->value("gameOver", false))
    return {"click PauseResumeButton", "frames 1"};
  // Suns first: they are the whole economy.
  if (auto suns = state.find("suns"); suns != state.end() && suns->is_array())
    for (auto& sun : *suns)
      if (!sun.value("flying", false)) {
        std::ostringstream p;
        p << "pointer " << Num(sun, "x") << " " << Num(sun, "y");
        return {p.str(), "frames 1", "press", "frames 1", "release", "frames 1"};
      }

  View v = Read(state);
  if (std::vector<std::string> summon = Summon(state, v); !summon.empty()) return summon;
  // An enemy about to break through a row: blow it up.
  for (int r = 0; r < kRows; ++r)
    if (v.nearest[static_cast<size_t>(r)] < -2.5f && Affordable(v, kExploder)) {
      // The grid spans x -4.2 to 3.3 in nine columns.
      int col = std::clamp(static_cast<int>((v.nearest[static_cast<size_t>(r)] + 4.2f) / (7.5f / kCols)), 0, kCols - 1);
      for (int c : {col, col + 1, col - 1})
        if (c >= 0 && c < kCols && !v.taken.count({r, c})) return Drag(kExploder, r, c);
    }
  // The economy: a column of producers, the first rows first.
  int wantProducers = std::min(kRows, 2 + static_cast<int>(v.attackers[0] + v.attackers[1] + v.attackers[2] +
                                                           v.attackers[3] + v.attackers[4] + v.attackers[5]));
  if (v.producers < wantProducers && Affordable(v, kProducer))
    for (int r : {2, 3, 1, 4, 0, 5})
      if (!v.taken.count({r, 0})) return Drag(kProducer, r, 0);

  // Defence: the threatened row with the fewest attackers per enemy gets the next one.
  int best = -1;
  float bestScore = -1e9f;
  for (int r = 0; r < kRows; ++r) {
    float score = static_cast<float>(v.threat[static_cast<size_t>(r)]) * 2 -
                  static_cast<float>(v.attackers[static_cast<size_t>(r)]) * 1.5f;
    if (FreeColumn(v, r, 1, LastAttackerColumn(v, r)) < 0) continue;
    if (score > bestScore) {
      bestScore = score;
      best = r;
    }
  }
  if (best >= 0) {
    int col = FreeColumn(v, best, 1, LastAttackerColumn(v, best));
    auto r = static_cast<size_t>(best);
    if (v.threat[r] > 0 && v.attackers[r] >= 2 && !v.wall[r] && Affordable(v, kWall) && !v.taken.count({best, 7}))
      return Drag(kWall, best, 7);
    for (const std::string& card : {kHoming, kLobber, kShooter, kCharger})
      if (Affordable(v, card) && (v.threat[r] > 0 || v.sun >= 300)) return Drag(card, best, col);
  }
  if (std::vector<std::string> support = Support(v); !support.empty()) return support;
  return BuySkill(v);
}

int AutoPlayer::Run(const eng::Driver::Host& host, std::ostream& out, std::ostream& err, Options options) {
  std::ostringstream sink;
  auto send = [&](const std::string& line) {
    std::string fault = eng::Driver::Execute(line, host, sink);
    if (!fault.empty()) err << "autoplay: '" << line << "': " << fault << "\n";
    return fault.empty();
  };
  // From the menu, as a player would.
  send("frames 30");
  if (!send("click StartButton")) send("scene GamePlay");
  send("frames 30");
  nlohmann::json state;
  while (!eng::Application::quitRequested()) {
    state = eng::Driver::Dump({"battle", "cards", "heroes", "enemies", "suns", "ui", "champion"});
    auto battle = state.find("battle");
    bool over = battle != state.end() && battle->is_object() && battle->value("gameOver", false);
    if (over || state.value("time", 0.0) > options.maxSeconds || state.value("scene", "") != "GamePlay") break;
    std::vector<std::string> lines = Decide(state);
    if (lines.empty()) lines = {"frames " + std::to_string(options.thinkEveryFrames)};
    for (const std::string& line : lines)
      if (!send(line)) {
        send("release");
        break;
      }
    if (options.result) CountPurchase(lines, *options.result);
  }
  // A watcher sees the game-over panel before the window goes.
  if (!eng::Application::isHeadless() && !eng::Application::quitRequested() &&
      state.value("battle", nlohmann::json::object()).value("gameOver", false)) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.gameOverSeconds);
    while (std::chrono::steady_clock::now() < until && host.stepFrame()) {
    }
  }
  if (options.result) {
    Result& r = *options.result;
    if (auto b = state.find("battle"); b != state.end()) r.battle = *b;
    // The one at the line is the front enemy of the frozen field.
    float front = 1e9f;
    if (state.value("battle", nlohmann::json::object()).value("gameOver", false))
      if (auto es = state.find("enemies"); es != state.end() && es->is_array())
        for (auto& e : *es)
          if (Num(e, "x", 1e9f) < front) {
            front = Num(e, "x", 1e9f);
            r.lostTo = e.value("key", "");
            r.lostRow = static_cast<int>(Num(e, "row", -1));
          }
  }
  nlohmann::json summary;
  summary["autoplay"] = "done";
  if (auto b = state.find("battle"); b != state.end()) summary["battle"] = *b;
  if (auto u = state.find("ui"); u != state.end()) summary["ui"] = *u;
  if (auto h = state.find("heroes"); h != state.end() && h->is_array()) summary["heroes"] = h->size();
  out << summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // For long runs (scripts/soak.sh): what the log took in, the game time run, the pools and
  // the memory held at the end. On the error stream, so that the summary stays the last line of the output.
  nlohmann::json end;
  nlohmann::json& logged = end["logged"];
  for (eng::LogType type : {eng::LogType::Error, eng::LogType::Assert, eng::LogType::Exception, eng::LogType::Warning})
    logged[eng::LogTypeName(type)] = eng::Log::Count(type);
  end["gameSeconds"] = eng::Time::time;  // the menu's moments and the battle's
  end["pools"] = eng::Driver::Dump({"pools"}).value("pools", nlohmann::json::array());
  if (const long kb = ResidentKilobytes(); kb > 0) end["residentKB"] = kb;
  err << "autoplay: end: " << end.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace game
