/*
 * Drives the game by lines of text: a line is split into words, the first picks a command from a
 * table, and the command answers with a fault message or an empty string. Commands receive just
 * their words, so Execute first stores the host and output in a shared static state, through which
 * they step frames and write. Run feeds lines from a stream until a command quits, a frame says
 * stop or a fault occurs. The dump gathers basic game state and registered sections into one JSON
 * object, and the parsers at the end hold number words to a strict form.
 */
#include "engine/app/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {

// builtIn decides whether the entry survives Driver::Reset.
struct CommandEntry {
  std::string usage;
  Driver::Command run;
  bool builtIn = false;
};

// host and out are borrowed from the caller of Execute and are null until the first command runs.
// quit ends the script loop and is separate from the application's own flag.
struct DriverState {
  std::map<std::string, CommandEntry> commands;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections;
  const Driver::Host* host = nullptr;
  std::ostream* out = nullptr;
  bool quit = false;
  Driver::Observer observer;
};
// Declared early because the command handlers below use it, while its definition needs
// InstallBuiltIns.
DriverState& D();

constexpr float kMinTimeScale = 0.01f;
constexpr float kMaxSeconds = 86400;  // a day of game time
constexpr double kFramesPerSecondAtMinScale = 60 / kMinTimeScale;

// lo and hi are inclusive and count the words after the command name.
std::string Arity(const std::vector<std::string>& a, size_t lo, size_t hi, const char* usage) {
  if (a.size() < lo || a.size() > hi) return std::string("expected: ") + usage;
  return {};
}

// Needs the host that Execute sets. A step that returns false ends the script through quit and is
// not a fault, so the result is empty either way.
std::string StepFrames(long long n) {
  for (long long i = 0; i < n; ++i)
    if (!D().host->stepFrame()) {
      D().quit = true;
      break;
    }
  return {};
}

// No word means the left button. On an unknown word the result is -1 and err holds the message.
int ButtonOf(const std::vector<std::string>& a, std::string& err) {
  if (a.empty() || a[0] == "left") return Input::kLeft;
  if (a[0] == "right") return Input::kRight;
  err = "button must be left or right, not '" + a[0] + "'";
  return -1;
}

// Works on the state passed in and must not call D() directly: it runs while D() is still building
// its static. The handlers may call it, since they run later.
void InstallBuiltIns(DriverState& d) {
  auto add = [&](const std::string& name, const std::string& usage, Driver::Command c) {
    d.commands[name] = {usage, std::move(c), true};
  };
  add("frames", "frames N", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, 1, "frames N"); !e.empty()) return e;
    long long n = 0;
    if (!Driver::ParseInt(a[0], n) || n < 0) return std::string("frames wants a whole number >= 0, not '") + a[0] + "'";
    return StepFrames(n);
  });
  add("seconds", "seconds S", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, 1, "seconds S"); !e.empty()) return e;
    float s = 0;
    if (!Driver::ParseFloat(a[0], s) || s < 0 || s > kMaxSeconds)
      return std::string("seconds wants a number from 0 to 86400, not '") + a[0] + "'";
    // Game time while the clock runs; real frame time while it is stopped (time scale 0).
    // The game may set a scale far below the driver's 0.01 (its speed slider near zero):
    // no more frames than S seconds take at 0.01 headless are run.
    const auto frameLimit = static_cast<long long>(std::ceil(s * kFramesPerSecondAtMinScale)) + 1;
    // Kept as a double because thousands of small deltas are subtracted from it.
    double remaining = s;
    long long frames = 0;
    // The small tolerance stops rounding left over from the subtractions from costing an extra
    // frame.
    while (remaining > 1e-6) {
      if (frames == frameLimit) {
        std::ostringstream fault;
        fault << "seconds " << a[0] << ": the game clock runs too slowly (time scale " << Time::timeScale()
              << "); stopped after " << frames << " frames with " << remaining << " s to go";
        return fault.str();
      }
      ++frames;
      if (!D().host->stepFrame()) {
        D().quit = true;
        break;
      }
      // Falling back to the unscaled delta lets the wait come to an end while the game is paused.
      remaining -= Time::timeScale() > 0 && Time::deltaTime > 0 ? Time::deltaTime : Time::unscaledDeltaTime;
    }
    return std::string();
  });
  add("pointer", "pointer X Y", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 2, 2, "pointer X Y"); !e.empty()) return e;
    float x = 0, y = 0;
    if (!Driver::ParseFloat(a[0], x) || !Driver::ParseFloat(a[1], y)) return std::string("pointer wants two numbers");
    Camera* cam = Camera::main();
    // Before a pending scene has loaded, a missing camera is a matter of order in the script, so
    // that hint is given in preference to the plain message.
    if (!cam) {
      if (auto e = Driver::SceneNotLoadedYet(); !e.empty()) return e;
      return std::string("no camera in the scene to map a world point");
    }
    // The point is taken on the z = 0 plane, and the pointer is stored in screen coordinates. It
    // is mapped once, so a camera that moves later does not carry the pointer along.
    Vector3 s = cam->WorldToScreenPoint({x, y, 0});
    Input::SetPointer({s.x, s.y});
    return std::string();
  });
  add("pointer-screen", "pointer-screen X Y", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 2, 2, "pointer-screen X Y"); !e.empty()) return e;
    float x = 0, y = 0;
    if (!Driver::ParseFloat(a[0], x) || !Driver::ParseFloat(a[1], y))
      return std::string("pointer-screen wants two numbers");
    // The far edges count as inside: 1920 and 1080 are accepted.
    if (x < 0 || y < 0 || x > Camera::kLogicalWidth || y > Camera::kLogicalHeight)
      return std::string("pointer-screen wants a point of the 1920 x 1080 screen");
    Input::SetPointer({x, y});
    return std::string();
  });
  add("press", "press [left|right]", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 0, 1, "press [left|right]"); !e.empty()) return e;
    std::string err;
    int b = ButtonOf(a, err);
    if (b < 0) return err;
    Input::SetButton(b, true);
    return std::string();
  });
  add("release", "release [left|right]", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 0, 1, "release [left|right]"); !e.empty()) return e;
    std::string err;
    int b = ButtonOf(a, err);
    if (b < 0) return err;
    Input::SetButton(b, false);
    return std::string();
  });
  add("timescale", "timescale X", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, 1, "timescale X"); !e.empty()) return e;
    // The speed slider goes to 10; 100 is the engine's limit. Below 0.01, `seconds` would
    // take millions of frames.
    float s = 0;
    // 0, 0.01 and 100 pass, while 0.005 and negative numbers are refused.
    if (!Driver::ParseFloat(a[0], s) || !(s == 0 || (s >= kMinTimeScale && s <= Time::kMaxTimeScale)))
      return "timescale wants 0 (pause) or a number from 0.01 to 100, not '" + a[0] + "'";
    Time::SetTimeScale(s);
    return std::string();
  });
  add("scene", "scene NAME|INDEX", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, 1, "scene NAME|INDEX"); !e.empty()) return e;
    long long index = -1;
    // A word that reads as a whole number is taken as a build index, so a scene whose name is a
    // number cannot be reached by that name.
    if (Driver::ParseInt(a[0], index)) {
      if (index < 0 || index >= SceneManager::sceneCountInBuildSettings()) return "no scene with build index " + a[0];
      SceneManager::LoadScene(static_cast<int>(index));
    } else {
      if (SceneManager::GetBuildIndex(a[0]) < 0) return "no scene named '" + a[0] + "'";
      SceneManager::LoadScene(a[0]);
    }
    // The load happens at the start of the next frame; run it so that the scene exists.
    return StepFrames(1);
  });
  // Written as a single line, so a reader can take one dump per line. Invalid UTF-8 in a name is
  // replaced, where the library's default would throw.
  add("dump", "dump", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 0, 0, "dump"); !e.empty()) return e;
    *D().out << Driver::Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Flushed at once, so a program reading through a pipe gets the dump before the next command
    // runs.
    D().out->flush();
    return std::string();
  });
  add("quit", "quit", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 0, 0, "quit"); !e.empty()) return e;
    // Both flags are needed: this one stops the script from reading on, the application's one
    // stops the frames.
    D().quit = true;
    Application::Quit();
    return std::string();
  });
}

DriverState& D() {
  static DriverState d = [] {
    DriverState s;
    InstallBuiltIns(s);
    return s;
  }();
  return d;
}

}  // namespace

// Registering a name again replaces both its handler and its usage text.
void Driver::RegisterCommand(const std::string& name, const std::string& usage, Command command) {
  // A layer that refines a built-in command (pointer-screen through the window's letterbox)
  // keeps it built in, so Reset does not leave the protocol without it.
  auto it = D().commands.find(name);
  bool builtIn = it != D().commands.end() && it->second.builtIn;
  D().commands[name] = {usage, std::move(command), builtIn};
}

// Until a command has been executed there is no output stream, and standard output is used.
std::ostream& Driver::Output() { return D().out ? *D().out : std::cout; }

// Removing first keeps names unique; a section that is registered again moves to the end of the
// order in which sections are called.
void Driver::AddDumpSection(const std::string& name, std::function<nlohmann::json()> fn) {
  RemoveDumpSection(name);
  D().sections.emplace_back(name, std::move(fn));
}

void Driver::RemoveDumpSection(const std::string& name) {
  std::erase_if(D().sections, [&](auto& s) { return s.first == name; });
}

namespace {
// The dump with every section, or with only those named in *only.
nlohmann::json DumpOf(const std::vector<std::string>* only);
}  // namespace

nlohmann::json Driver::Dump() { return DumpOf(nullptr); }
nlohmann::json Driver::Dump(const std::vector<std::string>& sections) { return DumpOf(&sections); }

namespace {
// A null list means every section, an empty list none; the basic fields are there in both cases.
// Sections are written last, so one named "time" would replace the basic field.
nlohmann::json DumpOf(const std::vector<std::string>* only) {
  nlohmann::json j;
  j["frame"] = Time::frameCount;
  j["time"] = Time::time;
  j["timeScale"] = Time::timeScale();
  j["scene"] = SceneManager::GetActiveScene().name;
  nlohmann::json objects = nlohmann::json::array();
  for (GameObject* g : World::Objects()) {
    // Objects without a tag of their own are left out, as are inactive ones.
    if (!g->activeInHierarchy() || g->tag.empty() || g->tag == "Untagged") continue;
    Vector3 p = g->transform().position();
    objects.push_back({{"name", g->name}, {"tag", g->tag}, {"x", p.x}, {"y", p.y}});
  }
  j["objects"] = std::move(objects);
  for (auto& [name, fn] : D().sections) {
    if (only && std::find(only->begin(), only->end(), name) == only->end()) continue;
    // A section that throws leaves its message under its own name, and the rest of the dump still
    // comes out.
    try {
      j[name] = fn();
    } catch (const std::exception& e) {
      j[name] = {{"error", e.what()}};
    }
  }
  return j;
}
}  // namespace

namespace {
// Words of a line up to its comment: a '#' outside double quotes. unclosed is set when a
// quote is still open at the end.
std::vector<std::string> Words(const std::string& line, bool& unclosed) {
  std::vector<std::string> words;
  std::string cur;
  // any notes that a word has begun, even if it is still empty, so "" between blanks yields an
  // empty word.
  bool quoted = false, any = false;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p < end) {
    const char c = *p;
    if (c == '"') {
      // Quotes toggle and are dropped without ending the word: a"b c"d becomes the single word ab
      // cd. There is no escape for a quote.
      quoted = !quoted;
      any = true;
      ++p;
    } else if (!quoted && c == '#') {
      break;
    } else if (!quoted && blank(c)) {
      if (any) words.push_back(std::move(cur));
      // A moved-from string has an unspecified value, so it must be cleared before the next word
      // is gathered.
      cur.clear();
      any = false;
      ++p;
    } else {
      // A run of plain characters in one go: the autoplayer sends lines by the hundred thousand.
      const char* run = p;
      while (p < end && *p != '"' && (quoted || (*p != '#' && !blank(*p)))) ++p;
      cur.append(run, p);
      any = true;
    }
  }
  if (any) words.push_back(std::move(cur));
  unclosed = quoted;
  return words;
}
}  // namespace

// Accepts an open quote, which Execute refuses.
std::vector<std::string> Driver::Split(const std::string& line) {
  bool unclosed = false;
  return Words(line, unclosed);
}

// Returns "" on success and for a line that is blank or just a comment. Exceptions derived from
// std::exception become fault messages, so they end a script like any other fault.
std::string Driver::Execute(const std::string& line, const Host& host, std::ostream& out) {
  bool unclosed = false;
  auto words = Words(line, unclosed);
  if (unclosed) return "a double quote is not closed";
  if (words.empty()) return {};
  DriverState& d = D();
  auto it = d.commands.find(words[0]);
  if (it == d.commands.end()) return "unknown command '" + words[0] + "'";
  // Set before the handler runs, since the handlers reach the frame stepper and the output through
  // these pointers.
  d.host = &host;
  d.out = &out;
  // Moved out and, for the observer, back: a command only reads its words.
  std::vector<std::string> args(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
  // Taken before the command, which may step many frames, so the observer learns at which frame it
  // began.
  const int frameBefore = Time::frameCount;
  std::string fault;
  try {
    fault = it->second.run(args);
  } catch (const std::exception& e) {
    return std::string("command failed: ") + e.what();
  }
  // The observer sees commands that succeeded. The words are put back behind the name, which was
  // never moved out.
  if (fault.empty() && d.observer) {
    std::move(args.begin(), args.end(), words.begin() + 1);
    d.observer(words, frameBefore);
  }
  return fault;
}

void Driver::SetObserver(Observer observer) { D().observer = std::move(observer); }

// Stops at the first fault with status 2. Blank and comment lines count towards the number, so it
// matches the line in an editor. A read error also ends the loop with 0, so the caller has to
// check the stream.
int Driver::Run(std::istream& in, const Host& host, std::ostream& out, std::ostream& err) {
  DriverState& d = D();
  // A quit left from an earlier script would otherwise end this one before its first line.
  d.quit = false;
  std::string line;
  int number = 0;
  while (!d.quit && std::getline(in, line)) {
    ++number;
    std::string fault = Execute(line, host, out);
    if (!fault.empty()) {
      err << "embervale: script line " << number << ": " << EscapeForMessage(fault) << "\n";
      return 2;
    }
  }
  return 0;
}

// Sorted by the usage text, not by the command name that orders the table.
std::string Driver::Usage() {
  std::vector<std::string> lines;
  for (auto& [name, c] : D().commands) lines.push_back(c.usage);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (auto& l : lines) out += "  " + l + "\n";
  return out;
}

// A built-in command that was refined keeps the refined handler; the original is not restored.
void Driver::Reset() {
  std::erase_if(D().commands, [](auto& kv) { return !kv.second.builtIn; });
  D().sections.clear();
  D().observer = nullptr;
}

// Gives "" when no load is pending, so callers can go on to their own message.
std::string Driver::SceneNotLoadedYet() {
  if (World::pendingSceneLoad() < 0) return {};
  // No frame has run yet, so the pending load is the game's first scene.
  if (Time::frameCount == 0)
    return "no scene is loaded yet: the first scene loads with the first frame (put 'frames 1' before this line)";
  return "the scene loads with the next frame (put 'frames 1' before this line)";
}

// On failure out is left untouched. "1e3" gives 1000, "1.5x" fails because the whole word must be
// used up.
bool Driver::ParseFloat(const std::string& s, float& out) {
  // Decimal only, the whole word: strtof would take "0x10" as sixteen and stop at a NUL.
  std::string_view text = s;
  // from_chars takes no leading plus, so one is removed: "+5" reads as 5, and "++5" is refused.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return false;
  float v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // from_chars accepts "inf" and "nan", hence the separate test for a finite value.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Follows the same rules as ParseFloat. "12.5" is refused because parsing stops at the dot, and a
// number too large for long long is reported as an error and not clamped.
bool Driver::ParseInt(const std::string& s, long long& out) {
  std::string_view text = s;
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return false;
  long long v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

}  // namespace eng
