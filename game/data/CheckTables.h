#pragma once
#include <ostream>
#include <string>

namespace game {

// Imports the five table files of folder `dir` with the game's own reader and prints one line
// per table: its record count, or its first fault (table, line, column, what was expected).
// Beyond what the import itself refuses, these are faults too: a missing or unreadable file,
// a table without records, a NUL byte or text that is not UTF-8 anywhere in the file, and a
// value that makes no sense for the battle (negative costs, times, speeds and attacks, health
// of 0 or less, a maximum below its minimum). Lines with more columns than the table reads
// are accepted with a warning on the table's line, as the game ignores the extra columns.
// Returns 0 when every table is sound, 1 on any fault, 2 when dir is not a folder.
int CheckTables(const std::string& dir, std::ostream& out);

}  // namespace game
