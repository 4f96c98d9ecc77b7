#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Kinds of log message; the numbers are part of the contract.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

/// The engine's log: every message goes to the registered callbacks and, unless muted, stderr.
/// It also remembers the latest messages of each type for the whole run, so a listener that
/// comes late (an on-screen log built after the scene that failed) can still show them.
class Log {
 public:
  using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  struct Entry {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
    uint64_t sequence = 0;  ///< 1 for the first message of the run, then counting up
  };
  /// How many messages of each type are remembered.
  static constexpr size_t kKeptPerType = 32;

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

  /// The remembered messages of one type, oldest first.
  static std::vector<Entry> Recent(LogType type);
  /// The newest remembered message of any of the given types.
  static std::optional<Entry> Latest(std::initializer_list<LogType> types);
  /// Messages of one type since the start (or the last ClearHistory), remembered or not.
  static uint64_t Count(LogType type);
  /// Forgets the remembered messages and counts (tests start clean).
  static void ClearHistory();

  /// Turns the stderr sink on or off (tests that provoke errors keep their output clean).
  static void SetStderr(bool on);
  static bool StderrEnabled();
};

}  // namespace eng
