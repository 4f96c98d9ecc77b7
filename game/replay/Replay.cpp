/*
 * Turns a recorded run into line-based text and back, and tells whether a replay belongs to this
 * build. Text writes the header, the entries and the end line; Parse expects the same order, hands
 * each entry's words to ParseEntry and stops at the first fault. Faults travel as strings, with an
 * empty one for success, and those found inside a line carry its number. CheckBuild compares what
 * the header held with the running build, so it has a meaning only after a successful Parse.
 * EntryText and ParseEntry must change together, or a new recording could not be read back.
 */
#include "game/replay/Replay.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/app/Driver.h"
#include "engine/core/Embedded.h"
#include "game/replay/StateHash.h"

#ifndef EMBERVALE_VERSION
// The fallback when the build sets no version. Two such builds agree here, so only the data hash
// can tell them apart in CheckBuild.
#define EMBERVALE_VERSION "0"
#endif

namespace game {
namespace {

constexpr std::string_view kMagic = "embervale-replay";
// The edges count as inside: a pointer at exactly 1920 or 1080 is accepted.
constexpr float kScreenWidth = 1920, kScreenHeight = 1080;
// A window's first frame or one after a stall can take seconds (the frame loop caps what counts).
constexpr float kMaxDelta = 3600;

// Every key the input knows, or a recording that holds it could not be read back.
const std::array<std::pair<std::string_view, eng::KeyCode>, 7> kKeys = {{{"escape", eng::KeyCode::Escape},
                                                                         {"f11", eng::KeyCode::F11},
                                                                         {"f1", eng::KeyCode::F1},
                                                                         {"f2", eng::KeyCode::F2},
                                                                         {"f3", eng::KeyCode::F3},
                                                                         {"space", eng::KeyCode::Space},
                                                                         {"enter", eng::KeyCode::Return}}};
// Adding a key to the enum without a row above stops the build here. Only the number of rows is
// compared, so a key listed twice in place of another would pass.
static_assert(kKeys.size() == static_cast<size_t>(eng::KeyCode::Count), "a key without a name in replays");

// The shortest text that reads back as the same float.
std::string FloatText(float v) {
  // The shortest form of a float is far below 32 characters, so the conversion cannot run out of
  // room and its error code is not looked at. No terminator is written; r.ptr marks the end.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The whole word has to be a number: "1.5x" stops before the end and fails. from_chars also reads
// "inf" and "nan", which the isfinite test turns away. On failure out keeps its old value.
bool ReadFloat(const std::string& s, float& out) {
  float v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Reads a whole number from 0 to max. Overflow comes back as an error code, a negative number is
// read and then refused, and a leading plus sign is refused by from_chars itself. As above, out
// changes only on success.
bool ReadCount(const std::string& s, long long max, long long& out) {
  long long v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0 || v > max) return false;
  out = v;
  return true;
}

// Upper-case digits are refused because hashes are compared as text, where "AB" and "ab" would
// differ.
bool IsHash(const std::string& s) {
  return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A command's words as the driver splits them back.
std::string Quoted(const std::string& w) {
  // An empty word gets quotes too, or it would vanish among the spaces of the line. Nothing is
  // escaped, so a word must not hold a quote itself.
  return w.find_first_of(" \t") == std::string::npos && !w.empty() ? w : "\"" + w + "\"";
}

// The frame leads each line, as in "12 delta 0.5". Deltas and commands return from the first
// switch; inputs fall out of it and are told apart by their own kind in the second.
std::string EntryText(const Replay::Entry& e) {
  std::string line = std::to_string(e.frame) + " ";
  switch (e.kind) {
    case Replay::Entry::Kind::Delta:
      return line + "delta " + FloatText(e.delta);
    case Replay::Entry::Kind::Command:
      line += "do";
      for (const std::string& w : e.words) line += " " + Quoted(w);
      return line;
    case Replay::Entry::Kind::Input:
      break;
  }
  const eng::InputEvent& in = e.input;
  switch (in.kind) {
    case eng::InputEvent::Kind::Pointer:
      return line + "pointer " + FloatText(in.pointer.x) + " " + FloatText(in.pointer.y);
    case eng::InputEvent::Kind::Button:
      return line + "button " + (in.button == eng::Input::kRight ? "right" : "left") + (in.down ? " down" : " up");
    case eng::InputEvent::Kind::Key:
      for (auto& [name, key] : kKeys)
        if (key == in.key) return line + "key " + std::string(name);
      // Reached only by a key value that has no row in kKeys. ParseEntry knows no key named "?",
      // so such a line is refused instead of being taken for another key.
      return line + "key ?";
    case eng::InputEvent::Kind::FocusLost:
      return line + "focus-lost";
  }
  return line;
}

// One entry's words after the frame; "" or the fault.
std::string ParseEntry(const std::vector<std::string>& w, Replay::Entry& e) {
  // Parse has already read the frame from w[0] and made sure of at least two words, so w[1] exists
  // and n cannot wrap below zero. For "41 pointer 960 540" n is 2.
  const std::string& what = w[1];
  const size_t n = w.size() - 2;
  // e must arrive fresh: its kind starts as Input, so the input branches set only the kind of the
  // event inside it, while "delta" and "do" change the entry's own kind.
  if (what == "pointer") {
    if (n != 2) return "pointer wants X Y";
    e.input.kind = eng::InputEvent::Kind::Pointer;
    if (!ReadFloat(w[2], e.input.pointer.x) || !ReadFloat(w[3], e.input.pointer.y) || e.input.pointer.x < 0 ||
        e.input.pointer.y < 0 || e.input.pointer.x > kScreenWidth || e.input.pointer.y > kScreenHeight)
      return "pointer wants a point of the 1920 x 1080 screen, not '" + w[2] + " " + w[3] + "'";
  } else if (what == "button") {
    if (n != 2 || (w[2] != "left" && w[2] != "right") || (w[3] != "down" && w[3] != "up"))
      return "button wants left|right down|up";
    e.input.kind = eng::InputEvent::Kind::Button;
    e.input.button = w[2] == "right" ? eng::Input::kRight : eng::Input::kLeft;
    e.input.down = w[3] == "down";
  } else if (what == "key") {
    e.input.kind = eng::InputEvent::Kind::Key;
    for (auto& [name, key] : kKeys)
      if (n == 1 && w[2] == name) e.input.key = key;
    // KeyCode::Count stands for "no key found" and has to be what a fresh event holds. The loop
    // replaces it only for one known name, so a missing or an extra word ends here as well.
    if (e.input.key == eng::KeyCode::Count) return "key wants escape|enter|space|f1|f2|f3|f11";
  } else if (what == "focus-lost") {
    if (n != 0) return "focus-lost takes nothing";
    e.input.kind = eng::InputEvent::Kind::FocusLost;
  } else if (what == "delta") {
    e.kind = Replay::Entry::Kind::Delta;
    if (n != 1 || !ReadFloat(w[2], e.delta) || e.delta < 0 || e.delta > kMaxDelta)
      return "delta wants a number of seconds from 0 to 3600";
  } else if (what == "do") {
    e.kind = Replay::Entry::Kind::Command;
    if (n == 0) return "do wants a command";
    // Checked while reading, so a file with another driver command is refused before any of it
    // plays.
    if (!Replay::Commands().count(w[2])) return "'" + w[2] + "' is not a command a replay may hold";
    e.words.assign(w.begin() + 2, w.end());
  } else {
    return "unknown input '" + what + "'";
  }
  return {};
}

// Takes the hash so far and returns the next one, so calls can be chained: hashing "ab" and then
// "c" gives the same as hashing "abc" at once.
uint64_t Fnv1a(uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace

// Both Parse and the recorder ask this one set, so a command that gets recorded is also one that
// can be read back.
const std::set<std::string>& Replay::Commands() {
  static const std::set<std::string> commands{"scene", "timescale", "hero", "enemy", "sun", "meter"};
  return commands;
}

std::string Replay::GameVersion() { return EMBERVALE_VERSION; }

std::string Replay::DataHash() {
  uint64_t h = 0xcbf29ce484222325ull;
  // The order of the paths is part of the result, so the same build must list them in the same
  // order each time.
  for (const std::string& path : eng::Embedded::List("")) {
    std::string_view bytes = eng::Embedded::Find(path).value_or(std::string_view());
    h = Fnv1a(h, path);
    // The zero byte and the size mark where path and contents end; without them, path "ab" holding
    // "c" and path "a" holding "bc" would feed the same bytes. The length 1 is needed because a
    // view made from "\0" alone would be empty.
    h = Fnv1a(h, std::string_view("\0", 1));
    h = Fnv1a(h, std::to_string(bytes.size()));
    h = Fnv1a(h, bytes);
  }
  return StateHash::Text(h);
}

std::string Replay::Text() const {
  std::string out = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
  out += "game " + game + "\n";
  out += "data " + data + "\n";
  out += "seed " + std::to_string(seed) + "\n";
  // A header line must have exactly two words, so an empty scene name is written as "-", which
  // Parse turns back into an empty one.
  out += "scene " + (startScene.empty() ? std::string("-") : Quoted(startScene)) + "\n";
  out += "delta " + FloatText(delta) + "\n";
  for (const Entry& e : entries) out += EntryText(e) + "\n";
  out += "end " + std::to_string(endFrame) + " " + endHash + "\n";
  return out;
}

std::string Replay::Parse(std::string_view text, Replay& out) {
  // Clears what out held before. After a fault it may be left partly filled, so callers should use
  // it only when the result is empty.
  out = Replay();
  // The header, in this order.
  const char* header[] = {"game", "data", "seed", "scene", "delta"};
  size_t at = 0;
  // number counts each line, for the messages; kept counts only lines with words, and so decides
  // which header line is due. A blank line moves the first but not the second.
  int number = 0, kept = 0;
  bool ended = false;
  auto fault = [&](const std::string& why) { return "line " + std::to_string(number) + ": " + why; };
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    std::string line(text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
    at = nl == std::string_view::npos ? text.size() : nl + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\0') != std::string::npos) return fault("holds a NUL byte: not a replay");
    std::vector<std::string> w = eng::Driver::Split(line);
    if (w.empty()) continue;
    if (ended) return fault("text after the end line");
    ++kept;
    if (kept == 1) {
      if (w[0] != kMagic) return fault("not a replay (it should start with '" + std::string(kMagic) + " 1')");
      long long format = 0;
      if (w.size() != 2 || !ReadCount(w[1], 1'000'000, format)) return fault("the replay format should be a number");
      if (format != kFormat)
        return fault("replay format " + w[1] + "; this game reads format " + std::to_string(kFormat));
      continue;
    }
    // The first kept line was the magic, so 2 to 6 are the header fields: at kept == 3, header[1]
    // asks for "data".
    if (kept <= 6) {
      const char* want = header[kept - 2];
      if (w[0] != want || w.size() != 2) return fault(std::string("expected '") + want + " VALUE'");
      if (w[0] == "game") {
        out.game = w[1];
      } else if (w[0] == "data") {
        if (!IsHash(w[1])) return fault("data wants 16 hex digits");
        out.data = w[1];
      } else if (w[0] == "seed") {
        long long seed = 0;
        if (!ReadCount(w[1], std::numeric_limits<long long>::max(), seed)) return fault("seed wants a whole number");
        out.seed = static_cast<uint64_t>(seed);
      } else if (w[0] == "scene") {
        out.startScene = w[1] == "-" ? "" : w[1];
      } else if (!ReadFloat(w[1], out.delta) || out.delta < 0 || out.delta > kMaxDelta) {
        return fault("delta wants a number of seconds from 0 to 3600");
      }
      continue;
    }
    long long frame = 0;
    if (w[0] == "end") {
      if (w.size() != 3 || !ReadCount(w[1], std::numeric_limits<int>::max(), frame) || !IsHash(w[2]))
        return fault("expected 'end FRAME HASH'");
      out.endFrame = static_cast<int>(frame);
      out.endHash = w[2];
      // An entry may share the end frame: it came after the last frame had run and still acts on
      // the state that gets hashed.
      if (!out.entries.empty() && out.entries.back().frame > out.endFrame)
        return fault("the run ends before its last input");
      ended = true;
      continue;
    }
    if (!ReadCount(w[0], std::numeric_limits<int>::max(), frame) || w.size() < 2)
      return fault("expected 'FRAME INPUT ...' or 'end FRAME HASH', not '" + line.substr(0, 60) + "'");
    // Equal frames are fine and keep their order in the file. Playback walks the entries with a
    // single index, so they must never step back.
    if (!out.entries.empty() && frame < out.entries.back().frame)
      return fault("frame " + w[0] + " comes after frame " + std::to_string(out.entries.back().frame));
    Entry e;
    e.frame = static_cast<int>(frame);
    if (std::string why = ParseEntry(w, e); !why.empty()) return fault(why);
    out.entries.push_back(std::move(e));
  }
  if (kept == 0) return "the replay is empty";
  // Six lines make a full header: the magic and five fields.
  if (kept < 6) return "the replay ends inside its header (truncated?)";
  if (!ended) return "the replay has no end line (truncated?)";
  return {};
}

// The version is compared first, so the data is hashed only when the versions agree. Both tests
// want equal text; a newer version is refused just like an older one.
std::string Replay::CheckBuild() const {
  if (game != GameVersion())
    return "it was recorded by version " + game + " of the game; this is version " + GameVersion();
  if (data != DataHash())
    return "it was recorded with other tables or data (hash " + data + "; this game's is " + DataHash() + ")";
  return {};
}

}  // namespace game
