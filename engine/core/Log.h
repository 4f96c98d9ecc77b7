#pragma once
#include <functional>
#include <string>

namespace eng {

/// Kinds of log message; the numbers are part of the contract.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

/// The engine's log: every message goes to the registered callbacks and, unless muted, stderr.
class Log {
 public:
  using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  /// Registers a callback for every later message; returns an id for RemoveCallback.
  static int AddCallback(Callback callback);
  static void RemoveCallback(int id);

  static void Message(LogType type, const std::string& message, const std::string& stackTrace = {});
  static void Info(const std::string& message) { Message(LogType::Log, message); }
  static void Warning(const std::string& message) { Message(LogType::Warning, message); }
  static void Error(const std::string& message) { Message(LogType::Error, message); }
  static void Exception(const std::string& message, const std::string& stackTrace) {
    Message(LogType::Exception, message, stackTrace);
  }

  /// Turns the stderr sink on or off (tests that provoke errors keep their output clean).
  static void SetStderr(bool on);
  static bool StderrEnabled();
};

}  // namespace eng
