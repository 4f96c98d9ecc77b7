/*
 * Plays a batch of seeded battles in forked children and turns their outcomes into a CSV table,
 * three PNG charts and a summary line. Main checks the options, then keeps up to the job count of
 * children going: Start forks a battle, waitpid reports its end, and Finish turns the text left in
 * its pipe back into a BattleOutcome. A child starts from a copy of the parent's memory, so the
 * tables have to be in place before the first Start. Outcomes are stored by battle index, so the
 * order in which children end does not show in the results. Exit status 2 means the options,
 * tables or output folder were refused, 1 that running or writing failed.
 */
#include "game/sim/Simulation.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "engine/render/Presentation.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/data/TablesFolder.h"
#include "game/sim/Charts.h"

namespace game {
namespace {

// The usage faults in ParseArgs spell these two limits out as text, so a change here must be made
// there too.
constexpr int kMaxBattles = 100000;
constexpr int kMaxJobs = 256;

// Both bounds are inclusive, and the range is looked at only once the text has parsed.
bool ReadNumber(const std::string& s, long long lo, long long hi, long long& out) {
  return eng::Driver::ParseInt(s, out) && out >= lo && out <= hi;
}

// The keys must match those Finish looks up. The battle's index and seed are left out because the
// parent works them out again from the options.
nlohmann::json ToJson(const BattleOutcome& o) {
  return {{"survived", o.survived}, {"level", o.level}, {"score", o.score},
          {"lost", o.lost},         {"cause", o.cause}, {"bought", o.bought}};
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string Field(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  // A quote inside the field is doubled, so a"b becomes "a""b".
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// Writes to a temporary file beside the target and renames it over the target, so a reader finds
// the old text or the new, not half of one. The process id in the name keeps two runs into the
// same folder from sharing a temporary file.
bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& error) {
  const std::filesystem::path part = path.string() + ".part" + std::to_string(::getpid());
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f << text;
    // Flushing here brings a full disk or other late write error into the stream's state before it
    // is tested. The inner scope then closes the file ahead of the rename.
    f.flush();
    if (!f) {
      error = "cannot write " + part.string();
      std::error_code ec;
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) {
    error = "cannot write " + path.string() + ": " + ec.message();
    // The message is already built, so ec can be reused and a failed removal goes unreported.
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

std::string Duration(double seconds) {
  char buf[32];
  // Rounds to the nearest second before splitting, so 59.6 gives "1m00s" rather than "60s", and
  // 125.4 gives "2m05s".
  const int s = static_cast<int>(seconds + 0.5);
  if (s >= 60)
    std::snprintf(buf, sizeof buf, "%dm%02ds", s / 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%ds", s);
  return buf;
}

// A child still being played, keyed by its process id in Main's map. The fd is the read end of its
// pipe, which Finish closes.
struct Running {
  int battle = 0;
  int fd = -1;
  std::string text;
};

// Plays battle `index` in a child process; the child writes its outcome as JSON to a pipe.
bool Start(const Simulation::Options& o, int index, std::map<pid_t, Running>& running, std::ostream& err) {
  int fds[2];
  if (::pipe(fds) != 0) {
    err << "simulate: cannot make a pipe: " << std::strerror(errno) << "\n";
    return false;
  }
  // Text still buffered at the fork would be copied into the child and could come out twice.
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid < 0) {
    err << "simulate: cannot start a battle: " << std::strerror(errno) << "\n";
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    // The battle's own log and messages would scribble over the progress bar.
    if (int null = ::open("/dev/null", O_WRONLY); null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    eng::Log::SetStderr(false);
    BattleOutcome r = Simulation::RunOne(o.seed + static_cast<uint64_t>(index), o.limit);
    // Text that is not valid UTF-8 would make dump throw by default; with replace it gets
    // substitute characters instead.
    const std::string text = ToJson(r).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A write may take part of the text or be interrupted, so the loop goes on from where it
    // stopped. On another error it gives up, and the parent then finds JSON that does not parse.
    // The parent reads after the child has ended, so the text has to fit in the pipe's buffer.
    for (size_t at = 0; at < text.size();) {
      ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
      if (n <= 0 && errno != EINTR) break;
      if (n > 0) at += static_cast<size_t>(n);
    }
    ::close(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  // The parent has closed its write end by now, before the next fork. A later child therefore
  // cannot hold it open, and the read loop in Finish reaches end of file.
  running[pid] = {index, fds[0], {}};
  return true;
}

// Reads what a child wrote (it is done: the pipe has its whole text or it died).
BattleOutcome Finish(const Simulation::Options& o, Running& r, int status) {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(r.fd, buf, sizeof buf);
    if (n > 0) {
      r.text.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(r.fd);
  BattleOutcome out;
  out.battle = r.battle;
  out.seed = o.seed + static_cast<uint64_t>(r.battle);
  auto failed = [&](const std::string& why) {
    out.failed = true;
    out.cause = why;
    return out;
  };
  // Death by a signal outranks whatever text arrived. A plain exit status is not looked at; the
  // JSON decides that case.
  if (WIFSIGNALED(status)) return failed("the battle's process died (signal " + std::to_string(WTERMSIG(status)) + ")");
  // With exceptions off, empty or cut-off text gives a discarded value, which is not an object and
  // so fails the next test.
  nlohmann::json j = nlohmann::json::parse(r.text, nullptr, false);
  if (!j.is_object()) return failed("the battle's process gave no result");
  out.survived = j.value("survived", 0.0);
  out.level = j.value("level", 0);
  out.score = j.value("score", 0);
  out.lost = j.value("lost", false);
  out.cause = j.value("cause", "");
  if (auto b = j.find("bought"); b != j.end() && b->is_object())
    for (auto& [key, n] : b->items())
      if (n.is_number_integer()) out.bought[key] = n.get<int>();
  return out;
}

void Progress(std::ostream& err, int done, int total, double seconds) {
  constexpr int kWidth = 40;
  // Integer division rounds down, so the bar is full only when done equals total: 3 of 8 fills 15
  // of the 40 cells. The product peaks at 100000 * 40, well within an int.
  const int filled = total ? done * kWidth / total : kWidth;
  err << "\r[" << std::string(static_cast<size_t>(filled), '#')
      << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done << "/" << total << " battles, "
      << Duration(seconds) << std::flush;
}

}  // namespace

std::string Simulation::Usage() {
  return "usage: embervale simulate --battles N [--seed S] [--tables DIR] [--jobs J] [--out DIR] [--limit SECONDS]";
}

// Takes the words in pairs, a flag and its value; a repeated flag overwrites the earlier value.
// Options are reset first, so after a fault out holds defaults plus the flags read before it.
std::string Simulation::ParseArgs(const std::vector<std::string>& args, Options& out) {
  out = Options();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A last word without a partner is a fault whatever it is; the leading dashes merely choose
    // the message.
    if (i + 1 >= args.size()) return a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument '" + a + "'";
    const std::string& v = args[++i];
    long long n = 0;
    if (a == "--battles") {
      if (!ReadNumber(v, 1, kMaxBattles, n)) return "--battles wants a whole number from 1 to 100000, not '" + v + "'";
      out.battles = static_cast<int>(n);
    } else if (a == "--seed") {
      // The cap at 2^62 leaves ample room to add a battle index to the seed without overflow.
      if (!ReadNumber(v, 0, 1LL << 62, n)) return "--seed wants a whole number >= 0, not '" + v + "'";
      out.seed = static_cast<uint64_t>(n);
    } else if (a == "--jobs") {
      if (!ReadNumber(v, 1, kMaxJobs, n)) return "--jobs wants a whole number from 1 to 256, not '" + v + "'";
      out.jobs = static_cast<int>(n);
    } else if (a == "--limit") {
      if (!ReadNumber(v, 1, 86400, n)) return "--limit wants whole seconds from 1 to 86400, not '" + v + "'";
      out.limit = static_cast<double>(n);
    } else if (a == "--tables") {
      out.tables = v;
    } else if (a == "--out") {
      if (v.empty()) return "--out wants a folder";
      out.out = v;
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  // ReadNumber refuses 0 for this flag, so 0 can only mean that it was not given.
  if (out.battles == 0) return "--battles N is needed";
  return {};
}

BattleOutcome Simulation::RunOne(uint64_t seed, double limit) {
  AutoPlayer::Result result;
  AutoPlayer::Options options;
  options.maxSeconds = limit;
  // The player fills result through this pointer while Application::Run is going, so result,
  // options and sink must outlive that call.
  options.result = &result;
  eng::AppConfig config;
  config.headless = true;
  config.seed = seed;
  std::ostringstream sink;
  config.player = [&](const eng::Driver::Host& host) { return AutoPlayer::Run(host, sink, sink, options); };
  eng::Application::Run(config);
  BattleOutcome o;
  o.seed = seed;
  const nlohmann::json& b = result.battle;
  if (!b.is_object()) {
    o.failed = true;
    o.cause = "the battle never started";
    return o;
  }
  o.survived = b.value("clock", 0.0);
  o.level = b.value("level", 0);
  o.score = b.value("score", 0);
  o.lost = b.value("gameOver", false);
  // A battle that is not over counts as "held". A lost one names the enemy and row, such as "X row
  // 2", or just "line" when no enemy is recorded.
  o.cause = !o.lost                 ? "held"
            : result.lostTo.empty() ? "line"
                                    : result.lostTo + " row " + std::to_string(result.lostRow);
  o.bought = result.bought;
  return o;
}

std::string Simulation::Csv(const std::vector<BattleOutcome>& outcomes) {
  // A first pass gathers the kinds from the whole batch, sorted, so rows share the same columns.
  // If one battle bought two A and another one B, the rows end in 2,2,0 and 1,0,1: the total, then
  // bought_A and bought_B.
  std::set<std::string> kinds;
  for (const BattleOutcome& o : outcomes)
    for (auto& [key, n] : o.bought) kinds.insert(key);
  std::ostringstream csv;
  csv << "battle,seed,survived_s,level,score,lost,cause,heroes_bought";
  for (const std::string& k : kinds) csv << "," << Field("bought_" + k);
  csv << "\n";
  for (const BattleOutcome& o : outcomes) {
    int total = 0;
    for (auto& [key, n] : o.bought) total += n;
    char survived[32];
    std::snprintf(survived, sizeof survived, "%.1f", o.survived);
    // For a failed battle the survived and lost cells stay empty, so they cannot be taken for a
    // real zero or "no".
    csv << o.battle << "," << o.seed << "," << (o.failed ? "" : survived) << "," << o.level << "," << o.score << ","
        << (o.failed ? ""
            : o.lost ? "yes"
                     : "no")
        << "," << Field(o.cause) << "," << total;
    for (const std::string& k : kinds) {
      auto it = o.bought.find(k);
      csv << "," << (it == o.bought.end() ? 0 : it->second);
    }
    csv << "\n";
  }
  return csv.str();
}

int Simulation::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  if (std::string fault = ParseArgs(args, o); !fault.empty()) {
    err << "embervale simulate: " << fault << "\n" << Usage() << "\n";
    return 2;
  }
  if (!o.tables.empty())
    if (std::string fault = UseTablesFolder(o.tables, err); !fault.empty()) {
      err << "embervale simulate: " << fault << "\n";
      return 2;
    }
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  // The folder's presence decides, not the error from creating it, so one that already exists is
  // fine.
  if (!std::filesystem::is_directory(o.out, ec)) {
    err << "embervale simulate: cannot make the folder '" << o.out << "'\n";
    return 2;
  }
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // More jobs than battles would be idle: 3 battles on 8 cores give 3 jobs. ParseArgs guarantees
  // at least one battle, so jobs is at least 1 and the loop below can advance.
  const int jobs = std::min(o.jobs ? o.jobs : cores, o.battles);
  const bool terminal = ::isatty(2) == 1;
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

  std::vector<BattleOutcome> outcomes(static_cast<size_t>(o.battles));
  std::map<pid_t, Running> running;
  int next = 0, done = 0;
  if (terminal) Progress(err, 0, o.battles, 0);
  while (done < o.battles) {
    while (next < o.battles && static_cast<int>(running.size()) < jobs) {
      // If a start fails while others run, next is not advanced and the same battle is tried again
      // after a child ends. With nothing running there is nothing to wait for, so the run stops.
      if (!Start(o, next, running, err)) {
        if (running.empty()) return 1;
        break;
      }
      ++next;
    }
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      err << "simulate: lost track of the battles: " << std::strerror(errno) << "\n";
      return 1;
    }
    auto it = running.find(pid);
    // Waiting on -1 reports whichever child ended, so one that Start did not record is passed
    // over.
    if (it == running.end()) continue;
    BattleOutcome r = Finish(o, it->second, status);
    outcomes[static_cast<size_t>(r.battle)] = r;
    running.erase(it);
    ++done;
    if (terminal) Progress(err, done, o.battles, elapsed());
  }
  if (terminal) err << "\n";
  const double wall = elapsed();

  const std::filesystem::path dir(o.out);
  std::string error;
  bool ok = WriteWhole(dir / "battles.csv", Csv(outcomes), error);
  // The last seed is inclusive: seed 1 with 20 battles reads "seeds 1 to 20".
  const std::string caption = std::to_string(o.battles) + " battles, seeds " + std::to_string(o.seed) + " to " +
                              std::to_string(o.seed + static_cast<uint64_t>(o.battles) - 1) + ", " +
                              (o.tables.empty() ? std::string("shipped tables") : "tables from " + o.tables);
  const std::pair<const char*, eng::DrawList> charts[] = {
      {"survival.png", Charts::Survival(outcomes, o.limit, caption)},
      {"score-by-level.png", Charts::ScoreByLevel(outcomes, caption)},
      {"heroes-bought.png", Charts::HeroesBought(outcomes, caption)},
  };
  for (auto& [name, list] : charts) {
    std::string e;
    // A picture that cannot be saved does not stop the others; its fault joins the earlier ones,
    // parted by a semicolon.
    if (!eng::Presentation::SavePng(list, (dir / name).string(), e)) {
      ok = false;
      error += (error.empty() ? "" : "; ") + std::string(name) + ": " + e;
    }
  }
  eng::Presentation::Shutdown();

  int failed = 0, lost = 0, beyond10 = 0;
  std::vector<double> survived;
  double levels = 0, scores = 0;
  for (const BattleOutcome& r : outcomes) {
    if (r.failed) {
      ++failed;
      err << "simulate: battle " << r.battle << " (seed " << r.seed << "): " << r.cause << "\n";
      // Failed battles stay out of the counts, the median and the means, which are taken over
      // played.
      continue;
    }
    lost += r.lost;
    beyond10 += r.level > 10;
    survived.push_back(r.survived);
    levels += r.level;
    scores += r.score;
  }
  const int played = o.battles - failed;
  std::sort(survived.begin(), survived.end());
  char line[512];
  // The median is the upper middle value for an even count: of four, the third. With nothing
  // played the figures are 0 instead of a division by zero. The temporary string behind the last
  // argument lives until the call ends.
  std::snprintf(line, sizeof line,
                "%d battles in %.1f s wall-clock on %d jobs (%d cores): %d lost, %d held to %.0f s, %d beyond level "
                "10; median survival %.1f s, mean level %.1f, mean score %.0f%s\n",
                o.battles, wall, jobs, cores, lost, played - lost, o.limit, beyond10,
                survived.empty() ? 0.0 : survived[survived.size() / 2], played ? levels / played : 0.0,
                played ? scores / played : 0.0, failed ? (", " + std::to_string(failed) + " failed").c_str() : "");
  out << line;
  if (!ok) {
    err << "embervale simulate: " << error << "\n";
    return 1;
  }
  out << "wrote " << (dir / "battles.csv").string() << ", survival.png, score-by-level.png and heroes-bought.png\n";
  // Even with the files written, one failed battle makes the exit status 1.
  return failed ? 1 : 0;
}

}  // namespace game
