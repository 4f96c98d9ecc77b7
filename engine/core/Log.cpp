#include "engine/core/Log.h"

#include <iostream>
#include <map>

namespace eng {
namespace {
struct LogState {
  std::map<int, Log::Callback> callbacks;
  int nextId = 1;
  bool toStderr = true;
  int depth = 0;  // a callback that logs must not recurse for ever
};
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

void Log::Message(LogType type, const std::string& message, const std::string& stackTrace) {
  LogState& s = State();
  if (s.toStderr) {
    std::cerr << "[" << LogTypeName(type) << "] " << message << "\n";
    if (!stackTrace.empty()) std::cerr << stackTrace << "\n";
  }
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

void Log::SetStderr(bool on) { State().toStderr = on; }
bool Log::StderrEnabled() { return State().toStderr; }

}  // namespace eng
