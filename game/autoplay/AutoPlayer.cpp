#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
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

using Snapshot = BattleSnapshot;
using Part = BattleSnapshot::Part;

// What a decision needs of a snapshot, by row and cell.
struct View {
  explicit View(const Snapshot& snapshot) : s(snapshot) {}
  const Snapshot& s;
  int sun = 0;
  std::array<std::array<bool, kCols>, kRows> taken{};
  std::array<int, kRows> threat{};     // enemies on the field per row
  std::array<float, kRows> nearest{};  // smallest enemy x per row
  std::array<int, kRows> attackers{};  // heroes that can hit something per row
  std::array<bool, kRows> wall{};
  std::array<bool, kRows> front{};  // a melee guard or stunner holds the row's last column
  std::array<bool, kRows> healer{};
  int producers = 0;

  bool Taken(int row, int col) const {
    return row >= 0 && row < kRows && col >= 0 && col < kCols &&
           taken[static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
};

bool OnField(int row) { return row >= 0 && row < kRows; }

View Read(const Snapshot& s) {
  View v(s);
  v.nearest.fill(1e9f);
  if (s.battle) v.sun = s.battle->sun;
  for (const Snapshot::Hero& h : s.heroes) {
    if (!OnField(h.row)) continue;
    auto i = static_cast<size_t>(h.row);
    const int col = h.col.value_or(-1);
    if (col >= 0 && col < kCols) v.taken[i][static_cast<size_t>(col)] = true;
    if (h.key == kProducer)
      ++v.producers;
    else if (h.key == kWall)
      v.wall[i] = true;
    else if (h.key == kHealer)
      v.healer[i] = true;
    else if (h.key == kStunner || h.key == kGuard)
      v.front[i] = true;
    else
      ++v.attackers[i];
  }
  for (const Snapshot::Enemy& e : s.enemies) {
    if (!OnField(e.row) || e.hp <= 0) continue;
    auto i = static_cast<size_t>(e.row);
    ++v.threat[i];
    v.nearest[i] = std::min(v.nearest[i], e.x);
  }
  return v;
}

// A card of that name that is ready and paid for (the last one of the name, should the bar
// hold two).
bool Affordable(const View& v, const std::string& card) {
  for (auto it = v.s.cards.rbegin(); it != v.s.cards.rend(); ++it)
    if (it->name == card) return !it->cooling && it->cost <= v.sun;
  return false;
}

std::vector<std::string> Drag(const std::string& card, int row, int col) {
  return {"hover " + card, "press",   "frames 1", "cell " + std::to_string(row) + " " + std::to_string(col),
          "frames 1",      "release", "frames 1"};
}

// The first free cell of a row from the left, between two columns.
int FreeColumn(const View& v, int row, int from, int to) {
  for (int c = from; c <= to; ++c)
    if (!v.Taken(row, c)) return c;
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
std::vector<std::string> Summon(const View& v) {
  const std::optional<Snapshot::Champion>& c = v.s.champion;
  if (!c || c->inGame || c->energy < 100) return {};
  // One still leaving holds the field until it is gone.
  if (c->state) return {};
  constexpr float kSearchLimit = 3.2f;
  // A row is in trouble once its front enemy is two columns into the lawn, or two of its
  // enemies are within reach (measured over seeded battles: better than summoning at once).
  constexpr float kTroubleX = 2.0f;
  constexpr int kCrowd = 2;
  std::array<int, kRows> reachable{};
  std::array<float, kRows> front{};
  front.fill(1e9f);
  std::array<float, kRows> feet{};
  for (const Snapshot::Enemy& e : v.s.enemies) {
    if (!OnField(e.row) || e.hp <= 0 || e.x > kSearchLimit) continue;
    auto i = static_cast<size_t>(e.row);
    ++reachable[i];
    if (e.x < front[i]) {
      front[i] = e.x;
      feet[i] = e.y;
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
  if (c->energy < 200 && !trouble) return {};
  const float colWidth = 7.5f / kCols;  // the grid spans x -4.2 to 3.3 in nine columns
  int col = std::clamp(static_cast<int>((front[b] + 4.2f) / colWidth), 0, kCols - 1);
  int cell = -1;
  for (int d = 0; d < kCols && cell < 0; ++d)
    for (int near : {col + d, col - d})
      if (cell < 0 && near >= 0 && near < kCols && !v.Taken(best, near)) cell = near;
  if (cell < 0) return {};
  std::ostringstream p;
  p << "pointer " << (-4.2f + (static_cast<float>(cell) + 0.5f) * colWidth) << " " << feet[b];
  return {"click SummonButton", "frames 1", p.str(), "frames 1", "press", "frames 1", "release", "frames 1"};
}

// Buys a skill that helps for the hero that needs it most: in the row with the most enemies,
// the front-most first. The press on the hero opens its panel.
std::vector<std::string> BuySkill(const View& v) {
  if (v.sun < kDearestSkill + kReserve) return {};
  const Snapshot::Hero* best = nullptr;
  auto score = [&](const Snapshot::Hero& x) { return v.threat[static_cast<size_t>(x.row)] * 10 + x.col.value_or(-1); };
  for (const Snapshot::Hero& h : v.s.heroes) {
    if (!OnField(h.row) || h.levelSkill || !kSkillsWorthBuying.count(h.key)) continue;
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
  if (!v.front[i] && !v.Taken(best, 8))
    for (const std::string* card : {&kStunner, &kGuard})  // by address: a list of strings would copy them
      if (Affordable(v, *card)) return Drag(*card, best, 8);
  // Beside the wall, or diagonally behind it from a neighbouring row: both within its reach.
  if (!v.healer[i] && Affordable(v, kHealer))
    for (auto [r, c] : {std::pair{best, 6}, {best + 1, 6}, {best - 1, 6}})
      if (r >= 0 && r < kRows && !v.Taken(r, c)) return Drag(kHealer, r, c);
  return {};
}

// After a drag of a hero card: whether that kind now stands on the cell it was dropped on.
void CountPurchase(const std::vector<std::string>& lines, Snapshot& after, AutoPlayer::Result& result) {
  if (lines.size() < 4 || lines[0].rfind("hover HeroCard_", 0) != 0 || lines[3].rfind("cell ", 0) != 0) return;
  const std::string key = lines[0].substr(6);
  int row = -1, col = -1;
  std::istringstream(lines[3].substr(5)) >> row >> col;
  after.Take({Part::Heroes});
  for (const Snapshot::Hero& h : after.heroes)
    if (h.key == key && h.row == row && h.col.value_or(-1) == col) {
      ++result.bought[key];
      return;
    }
}

}  // namespace

std::vector<std::string> AutoPlayer::Decide(const nlohmann::json& state) {
  return Decide(BattleSnapshot::FromJson(state));
}

std::vector<std::string> AutoPlayer::Decide(const BattleSnapshot& state) {
  // Paused (the window lost the focus, say): carry on, as a player would.
  if (state.ui && state.ui->paused && !state.ui->gameOver) return {"click PauseResumeButton", "frames 1"};
  // Suns first: they are the whole economy.
  for (const Snapshot::Sun& sun : state.suns)
    if (!sun.flying) {
      std::ostringstream p;
      p << "pointer " << sun.x << " " << sun.y;
      return {p.str(), "frames 1", "press", "frames 1", "release", "frames 1"};
    }

  View v = Read(state);
  if (std::vector<std::string> summon = Summon(v); !summon.empty()) return summon;
  // An enemy about to break through a row: blow it up.
  for (int r = 0; r < kRows; ++r)
    if (v.nearest[static_cast<size_t>(r)] < -2.5f && Affordable(v, kExploder)) {
      // The grid spans x -4.2 to 3.3 in nine columns.
      int col = std::clamp(static_cast<int>((v.nearest[static_cast<size_t>(r)] + 4.2f) / (7.5f / kCols)), 0, kCols - 1);
      for (int c : {col, col + 1, col - 1})
        if (c >= 0 && c < kCols && !v.Taken(r, c)) return Drag(kExploder, r, c);
    }
  // The economy: a column of producers, the first rows first.
  int wantProducers = std::min(kRows, 2 + static_cast<int>(v.attackers[0] + v.attackers[1] + v.attackers[2] +
                                                           v.attackers[3] + v.attackers[4] + v.attackers[5]));
  if (v.producers < wantProducers && Affordable(v, kProducer))
    for (int r : {2, 3, 1, 4, 0, 5})
      if (!v.Taken(r, 0)) return Drag(kProducer, r, 0);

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
    if (v.threat[r] > 0 && v.attackers[r] >= 2 && !v.wall[r] && Affordable(v, kWall) && !v.Taken(best, 7))
      return Drag(kWall, best, 7);
    for (const std::string* card : {&kHoming, &kLobber, &kShooter, &kCharger})
      if (Affordable(v, *card) && (v.threat[r] > 0 || v.sun >= 300)) return Drag(*card, best, col);
  }
  if (std::vector<std::string> support = Support(v); !support.empty()) return support;
  return BuySkill(v);
}

int AutoPlayer::Run(const eng::Driver::Host& host, std::ostream& out, std::ostream& err, Options options) {
  std::ostringstream sink;
  // Timed only when asked, so that a plain run steps the host it was given.
  using Clock = std::chrono::steady_clock;
  Timings* const timings = options.timings;
  auto since = [](Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); };
  const eng::Driver::Host timedHost{[&] {
    const auto start = Clock::now();
    const bool open = host.stepFrame();
    timings->frames += since(start);
    return open;
  }};
  const eng::Driver::Host& runner = timings ? timedHost : host;
  auto send = [&](const std::string& line) {
    const auto start = timings ? Clock::now() : Clock::time_point();
    const double framesBefore = timings ? timings->frames : 0;
    std::string fault = eng::Driver::Execute(line, runner, sink);
    if (timings) timings->commands += since(start) - (timings->frames - framesBefore);
    if (!fault.empty()) err << "autoplay: '" << line << "': " << fault << "\n";
    return fault.empty();
  };
  // From the menu, as a player would.
  send("frames 30");
  if (!send("click StartButton")) send("scene GamePlay");
  send("frames 30");
  // Read again before every decision; the lists keep their room from one reading to the next.
  BattleSnapshot state, after;
  state.forChoices = true;
  const std::string wait = "frames " + std::to_string(options.thinkEveryFrames);
  while (!eng::Application::quitRequested()) {
    auto start = Clock::now();
    state.TakeAll();
    if (timings) timings->reading += since(start);
    bool over = state.battle && state.battle->gameOver;
    if (over || static_cast<double>(eng::Time::time) > options.maxSeconds ||
        eng::SceneManager::GetActiveScene().name != "GamePlay") {
      // The result names the enemy at the line: read the field whole, at the same moment.
      state.forChoices = false;
      if (over && options.result) state.Take({Part::Enemies});
      break;
    }
    start = Clock::now();
    std::vector<std::string> lines = Decide(state);
    if (timings) {
      timings->deciding += since(start);
      ++timings->decisions;
    }
    if (lines.empty()) {
      if (!send(wait)) send("release");
      continue;
    }
    for (const std::string& line : lines)
      if (!send(line)) {
        send("release");
        break;
      }
    if (options.result) CountPurchase(lines, after, *options.result);
  }
  // The sections the summary shows, as the dump has them, before anything more runs.
  const nlohmann::json shown = eng::Driver::Dump({"battle", "ui"});
  const bool over = state.battle && state.battle->gameOver;
  // A watcher sees the game-over panel before the window goes.
  if (!eng::Application::isHeadless() && !eng::Application::quitRequested() && over) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.gameOverSeconds);
    while (std::chrono::steady_clock::now() < until && host.stepFrame()) {
    }
  }
  if (options.result) {
    Result& r = *options.result;
    if (auto b = shown.find("battle"); b != shown.end()) r.battle = *b;
    // The one at the line is the front enemy of the frozen field.
    float front = 1e9f;
    if (over)
      for (const BattleSnapshot::Enemy& e : state.enemies)
        if (e.x < front) {
          front = e.x;
          r.lostTo = e.key;
          r.lostRow = e.row;
        }
  }
  nlohmann::json summary;
  summary["autoplay"] = "done";
  if (auto b = shown.find("battle"); b != shown.end()) summary["battle"] = *b;
  if (auto u = shown.find("ui"); u != shown.end()) summary["ui"] = *u;
  if (BattleSnapshot::HasSource(Part::Heroes)) summary["heroes"] = state.heroes.size();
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
