#pragma once
#include <functional>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

/// The line-based script protocol that drives a running game (tests, demos, people).
/// One command a line; a '#' outside double quotes starts a comment. A bad line stops the
/// script (exit status 2).
class Driver {
 public:
  /// A command gets its arguments; it returns an empty string on success or the fault.
  using Command = std::function<std::string(const std::vector<std::string>& args)>;
  /// Adds or replaces a command (layers above the core register their own).
  static void RegisterCommand(const std::string& name, const std::string& usage, Command command);
  /// Adds a section to `dump`: the object gets key name with fn's value.
  static void AddDumpSection(const std::string& name, std::function<nlohmann::json()> fn);
  static void RemoveDumpSection(const std::string& name);
  /// The whole state as one JSON object (what `dump` prints).
  static nlohmann::json Dump();
  /// The base fields and only the named sections (cheaper for callers that poll often).
  static nlohmann::json Dump(const std::vector<std::string>& sections);

  /// How the driver advances the game (the runner provides it).
  struct Host {
    std::function<bool()> stepFrame;  ///< one frame; false once the game has quit
  };

  /// Runs a whole script; returns the exit status (0, or 2 on a bad line).
  static int Run(std::istream& in, const Host& host, std::ostream& out, std::ostream& err);
  /// Runs one line (no comment stripping needed); returns the fault or "".
  static std::string Execute(const std::string& line, const Host& host, std::ostream& out);
  /// Sees every command that ran without a fault, with the frame count from before it ran
  /// (a recording); none to stop.
  using Observer = std::function<void(const std::vector<std::string>& words, int frameBefore)>;
  static void SetObserver(Observer observer);
  /// Where the command that runs prints (the `out` given to Execute).
  static std::ostream& Output();
  /// Splits a line into words up to its comment; double quotes group words.
  static std::vector<std::string> Split(const std::string& line);
  /// Every registered command's usage line, sorted.
  static std::string Usage();
  /// Clears game-registered commands and sections, keeping the built-in ones.
  static void Reset();

  /// For commands that need the scene: while a scene load is still pending (at the first
  /// line of a script, before any frame has run), what to say instead of "not found".
  /// Empty when the scene is there.
  static std::string SceneNotLoadedYet();

  /// Parsing helpers for commands: a decimal number or whole number that is the whole word
  /// (an optional sign; no hex, no spaces, nothing after a NUL).
  static bool ParseFloat(const std::string& s, float& out);
  static bool ParseInt(const std::string& s, long long& out);
};

}  // namespace eng
