#pragma once
#include <ostream>
#include <string>

namespace game {

// Imports the five table files of folder `dir` with the game's own reader and prints one line
// per table: its record count, or its first fault (table, line, column, what was expected).
// A missing or unreadable file is a fault too. Returns 1 on any fault, 0 otherwise.
int CheckTables(const std::string& dir, std::ostream& out);

}  // namespace game
