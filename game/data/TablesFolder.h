#pragma once
#include <ostream>
#include <string>

namespace game {

// Puts the five table files of a designer's folder in place of the shipped ones for the rest
// of the run (a balance change tried before it is shipped). The folder is checked first, as
// --check-tables does, with the report on `report`; nothing changes when a table has a fault.
// Returns "" or why the folder was not used.
std::string UseTablesFolder(const std::string& dir, std::ostream& report);

}  // namespace game
