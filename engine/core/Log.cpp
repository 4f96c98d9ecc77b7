/*
 * Stores, prints and delivers log messages from one shared state. Message cleans the text, adds it
 * to the history of its type, counts it, writes it to stderr if enabled, and then calls the
 * callbacks. Recent, Latest and Count read that history, which is filled even when stderr is off
 * or callbacks are skipped.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <deque>
#include <iostream>
#include <map>

#include "engine/core/Utf8.h"

namespace eng {
namespace {
struct LogState {
  std::map<int, Log::Callback> callbacks;
  int nextId = 1;
  bool toStderr = true;
  // Counts the deliveries now nested inside one another.
  int depth = 0;  // a callback that logs must not recurse for ever
  static constexpr size_t kTypes = 5;
  std::array<std::deque<Log::Entry>, kTypes> kept;
  std::array<uint64_t, kTypes> counts{};
  uint64_t sequence = 0;
};
// A value outside the enum, even a negative one, lands in the last slot instead of indexing past
// the arrays.
size_t Slot(LogType type) { return std::min(static_cast<size_t>(type), LogState::kTypes - 1); }
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

int Log::AddCallback(Callback callback) {
  int id = State().nextId++;
  State().callbacks.emplace(id, std::move(callback));
  return id;
}

void Log::RemoveCallback(int id) { State().callbacks.erase(id); }

void Log::Message(LogType type, const std::string& rawMessage, const std::string& stackTrace) {
  // Messages quote files and arguments; bytes that are not UTF-8 would reach the terminal
  // and the on-screen log raw.
  const std::string escaped = IsValidUtf8(rawMessage) ? std::string() : EscapeInvalidUtf8(rawMessage);
  // An empty escaped string means the text was already valid, so it is used as it came.
  const std::string& message = escaped.empty() ? rawMessage : escaped;
  LogState& s = State();
  std::deque<Entry>& kept = s.kept[Slot(type)];
  kept.push_back({type, message, stackTrace, ++s.sequence});
  // The 33rd message of a type pushes out its oldest; counts still include it.
  if (kept.size() > kKeptPerType) kept.pop_front();
  ++s.counts[Slot(type)];
  if (s.toStderr) {
    std::cerr << "[" << LogTypeName(type) << "] " << message << "\n";
    if (!stackTrace.empty()) std::cerr << stackTrace << "\n";
  }
  // Messages logged from callbacks are delivered down to three levels, the depths 0, 1 and 2. A
  // fourth is kept and printed but goes to no callback, which ends the recursion.
  if (s.depth > 2) return;
  ++s.depth;
  // Copy: a callback may add or remove callbacks while we deliver.
  auto callbacks = s.callbacks;
  for (auto& [id, cb] : callbacks) {
    try {
      cb(message, stackTrace, type);
    } catch (...) {
      // A broken listener must not take the log down with it.
    }
  }
  --s.depth;
}

std::vector<Log::Entry> Log::Recent(LogType type) {
  const std::deque<Entry>& kept = State().kept[Slot(type)];
  return {kept.begin(), kept.end()};
}

std::optional<Log::Entry> Log::Latest(std::initializer_list<LogType> types) {
  const Entry* best = nullptr;
  for (LogType t : types) {
    const std::deque<Entry>& kept = State().kept[Slot(t)];
    // Sequence numbers rise within each queue, so its back is its newest and only the backs need
    // comparing.
    if (!kept.empty() && (!best || kept.back().sequence > best->sequence)) best = &kept.back();
  }
  if (!best) return std::nullopt;
  return *best;
}

uint64_t Log::Count(LogType type) { return State().counts[Slot(type)]; }

void Log::ClearHistory() {
  // Callbacks, their ids and the stderr switch stay as they are.
  LogState& s = State();
  for (auto& k : s.kept) k.clear();
  s.counts.fill(0);
  s.sequence = 0;
}

void Log::SetStderr(bool on) { State().toStderr = on; }
bool Log::StderrEnabled() { return State().toStderr; }

}  // namespace eng
