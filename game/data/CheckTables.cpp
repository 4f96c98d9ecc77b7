/*
 * Checks five table files and reports on each in one line of output. CheckTables tests the folder,
 * then runs CheckOne per asset type, which reads the bytes, imports them, scans the text and tests
 * the values of the records. The first fault ends that table but not the run. Table<Asset>
 * supplies what differs between the assets: column names, access to the records and a list of
 * checks. Those checks are closures that return a ValueFault or nothing, so CheckOne can report
 * them all the same way.
 */
#include "game/data/CheckTables.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/Utf8.h"
#include "game/data/SOData_CardData.h"
#include "game/data/SOData_EnemyData.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/data/SOData_HeroData.h"
#include "game/data/SOData_WeaponData.h"

namespace game {

namespace {

// What the game's import takes on trust and a designer wants told: the columns each table
// reads (by name, for messages) and the values that make no sense for the battle.
template <typename Asset>
struct Table;

// One value check of one record: the column (0-based) and, when the value is out of range,
// what was expected of it.
struct ValueFault {
  int column = 0;
  std::string expected;
  std::string found;
};
using Checks = std::vector<std::function<std::optional<ValueFault>()>>;

// Uses the stream's default of six significant digits: 0.1f widened to double prints as 0.1, and
// 1234567 as 1.23457e+06.
std::string Number(double v) {
  std::ostringstream text;
  text << v;
  return text.str();
}
// The closure holds copies of the column and the value, so it does not depend on the record once
// made.
std::function<std::optional<ValueFault>()> NotNegative(int column, double v) {
  return [=]() -> std::optional<ValueFault> {
    // Asks for the good case, so a NaN, for which the comparison is false, counts as a fault; 0
    // passes.
    if (v >= 0) return std::nullopt;
    return ValueFault{column, "a value of 0 or more", Number(v)};
  };
}
std::function<std::optional<ValueFault>()> Positive(int column, double v) {
  return [=]() -> std::optional<ValueFault> {
    // Here 0 is refused, and so is NaN.
    if (v > 0) return std::nullopt;
    return ValueFault{column, "a value above 0", Number(v)};
  };
}
// With a maxTime of 3 and a minTime of 5 at index 3, the message expects "at least minTime (5,
// column 4)". Equal values pass.
std::function<std::optional<ValueFault>()> AtLeast(int column, double v, int boundColumn, std::string_view bound,
                                                   double lo) {
  // The view is copied into a string that the closure owns, so the name stays valid however long
  // the check is kept.
  return [=, bound = std::string(bound)]() -> std::optional<ValueFault> {
    if (v >= lo) return std::nullopt;
    return ValueFault{column,
                      "at least " + bound + " (" + Number(lo) + ", column " + std::to_string(boundColumn + 1) + ")",
                      Number(v)};
  };
}

template <>
struct Table<SOData_CardData> {
  // Order matters: the column numbers given in Of index this array without a bounds check, so
  // inserting a column means renumbering the checks behind it.
  static constexpr std::array<std::string_view, 11> kColumns = {
      "Id", "Name", "Cost_Summon", "Cost_LevelUp", "Cost_GetSkill", "CardCd",
      "Hp", "Atk",  "SkilllAtk",   "SkillCd",      "SkillDuration"};
  static const std::vector<CardData>& Records(const SOData_CardData& a) { return a.cardDatas; }
  // Weapon cards have no health of their own: 0 is a value like any other here.
  static Checks Of(const CardData& d) {
    return {NotNegative(2, d.Cost_Summon), NotNegative(3, d.Cost_LevelUp), NotNegative(4, d.Cost_GetSkill),
            NotNegative(5, d.CardCd),      NotNegative(6, d.Hp),           NotNegative(7, d.Atk),
            NotNegative(8, d.SkilllAtk),   NotNegative(9, d.SkillCd),      NotNegative(10, d.SkillDuration)};
  }
};

template <>
struct Table<SOData_EnemyData> {
  static constexpr std::array<std::string_view, 7> kColumns = {"id",        "name",        "health",      "attack",
                                                               "moveSpeed", "attackScore", "attackEnergy"};
  static const std::vector<EnemyData>& Records(const SOData_EnemyData& a) { return a.enemyDatas; }
  static Checks Of(const EnemyData& d) {
    // Unlike a card, an enemy with a health of 0 is a fault.
    return {Positive(2, d.health), NotNegative(3, d.attack), NotNegative(4, d.moveSpeed), NotNegative(5, d.attackScore),
            NotNegative(6, d.attackEnergy)};
  }
};

template <>
struct Table<SOData_HeroData> {
  static constexpr std::array<std::string_view, 9> kColumns = {"id",
                                                               "name",
                                                               "health",
                                                               "attack",
                                                               "skillValue",
                                                               "weapon_MeleeAttack",
                                                               "weapon_LongRangeAttack",
                                                               "skillCDInStart",
                                                               "skillCDInPlay"};
  static const std::vector<HeroData>& Records(const SOData_HeroData& a) { return a.heroDatas; }
  static Checks Of(const HeroData& d) {
    return {Positive(2, d.health),
            NotNegative(3, d.attack),
            NotNegative(4, d.skillValue),
            NotNegative(5, d.weapon_MeleeAttack),
            NotNegative(6, d.weapon_LongRangeAttack),
            NotNegative(7, d.skillCDInStart),
            NotNegative(8, d.skillCDInPlay)};
  }
};

template <>
struct Table<SOData_WeaponData> {
  static constexpr std::array<std::string_view, 6> kColumns = {"id",     "weaponType",  "name",
                                                               "attack", "attackRange", "moveSpeed"};
  static const std::vector<WeaponData>& Records(const SOData_WeaponData& a) { return a.weaponDatas; }
  static Checks Of(const WeaponData& d) {
    // Columns 0 to 2 (id, weaponType and name) get no value check.
    return {NotNegative(3, d.attack), NotNegative(4, d.attackRange), NotNegative(5, d.moveSpeed)};
  }
};

template <>
struct Table<SOData_GameLevelData> {
  // Columns 7 and 8 are the designers' own notes.
  static constexpr std::array<std::string_view, 17> kColumns = {"id",
                                                                "name",
                                                                "totalGenratedNumber",
                                                                "minTime",
                                                                "maxTime",
                                                                "minGenratedNumber",
                                                                "maxGenratedNumber",
                                                                "enemies",
                                                                "note",
                                                                "waiteTime",
                                                                "minGenerateSun",
                                                                "maxGenerateSun",
                                                                "enemyType_Fizzlet",
                                                                "enemyType_Grindle",
                                                                "enemyType_Pruddle",
                                                                "enemyType_Crestmaw",
                                                                "enemyType_Thornvale"};
  static const std::vector<GameLevalData>& Records(const SOData_GameLevelData& a) { return a.gameLevalDatas; }
  static Checks Of(const GameLevalData& d) {
    // A level's name is a number, so it is checked like one. Each minimum is tested before its
    // maximum: a minTime of -5 is reported before maxTime is compared with it, and a maximum that
    // passes is at least 0 without a check of its own.
    return {NotNegative(1, d.name),
            NotNegative(2, d.totalGenratedNumber),
            NotNegative(3, d.minTime),
            AtLeast(4, d.maxTime, 3, "minTime", d.minTime),
            NotNegative(5, d.minGenratedNumber),
            AtLeast(6, d.maxGenratedNumber, 5, "minGenratedNumber", d.minGenratedNumber),
            NotNegative(9, d.waiteTime),
            NotNegative(10, d.minGenerateSun),
            AtLeast(11, d.maxGenerateSun, 10, "minGenerateSun", d.minGenerateSun),
            NotNegative(12, d.enemyType_Fizzlet),
            NotNegative(13, d.enemyType_Grindle),
            NotNegative(14, d.enemyType_Pruddle),
            NotNegative(15, d.enemyType_Crestmaw),
            NotNegative(16, d.enemyType_Thornvale)};
  }
};

// An empty optional means the file could not be opened or read, while an empty file gives an empty
// string; CheckOne words the two differently.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload returns false on failure instead of throwing. A folder that bears the
  // table's file name stops here too.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // Binary mode keeps the bytes as they are, without the translation of line ends that text mode
  // does on Windows.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The lines of a text as the reader splits them (the piece after a final line feed is not a
// line).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // "a\n\nb\n" gives "a", "" and "b": blank lines in between are kept, so the line numbers stay
  // right, and the final line feed adds nothing.
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Expects line and column already counted from 1; an empty field leaves out the name in brackets.
std::string Where(std::string_view table, size_t line, size_t column, std::string_view field) {
  std::string where =
      std::string(table) + " table, line " + std::to_string(line) + ", column " + std::to_string(column);
  if (!field.empty()) where += " (" + std::string(field) + ")";
  return where;
}

// The first NUL byte or stretch of bytes that is not UTF-8, anywhere in the file.
template <typename Asset>
std::optional<std::string> TextFault(const std::vector<std::string_view>& lines) {
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::string_view line = lines[l];
    size_t column = 0;
    for (size_t i = 0; i < line.size();) {
      // The commas passed so far give the 0-based column.
      if (line[i] == ',') ++column;
      const size_t n = eng::Utf8SequenceLength(line, i);
      const bool nul = line[i] == '\0';
      if (n == 0 || nul) {
        // Widens the fault to its whole field. If a line reads 12,aXb,5 with a NUL in place of X,
        // the NUL is at index 4, the comma before it at 2 and the next at 6, so the field is the
        // three bytes from 3 to 5.
        const size_t fieldStart = line.rfind(',', i) == std::string_view::npos ? 0 : line.rfind(',', i) + 1;
        // In the last field find returns npos, which min turns into the end of the line.
        const size_t fieldEnd = std::min(line.find(',', i), line.size());
        const std::string_view field = line.substr(fieldStart, fieldEnd - fieldStart);
        // Header lines are scanned as well, but their faults are given without a column name. The
        // size test below keeps surplus columns from indexing past kColumns.
        const bool header = static_cast<int>(l) < Asset::kHeaderLines;
        const std::string name =
            !header && column < Table<Asset>::kColumns.size() ? std::string(Table<Asset>::kColumns[column]) : "";
        return Where(Asset::kTableName, l + 1, column + 1, name) + ": " +
               (nul ? "a NUL byte in the text" : "text that is not UTF-8") + ", found \"" +
               eng::EscapeForMessage(field) + "\"";
      }
      // A length of 0 has returned above, so i moves on by at least one byte and the loop ends.
      i += n;
    }
  }
  return std::nullopt;
}

// Checks one table file; prints its line and returns whether it is sound.
template <typename Asset>
bool CheckOne(const std::filesystem::path& dir, std::ostream& out) {
  const std::filesystem::path path = dir / std::string(Asset::kFileName);
  // Opens the output line; each return below finishes it with a line feed.
  out << Asset::kFileName << ": ";
  const auto text = ReadFile(path);
  if (!text) {
    out << Asset::kTableName << " table: cannot read " << path.string() << " (missing or not a file)\n";
    return false;
  }
  Asset asset;
  asset.SetDataFile(*text);
  // The import comes first, so its fault is the one reported when the text is also faulty.
  if (const auto fault = asset.ImportSilently()) {
    out << fault->Message() << "\n";
    return false;
  }
  // These are views into *text, which lives until the function returns.
  const std::vector<std::string_view> lines = Lines(*text);
  if (const auto fault = TextFault<Asset>(lines)) {
    out << *fault << "\n";
    return false;
  }
  const auto& records = Table<Asset>::Records(asset);
  if (records.empty()) {
    out << Asset::kTableName << " table: no records"
        << (text->empty() ? " (the file is empty)"
                          : " after its " + std::to_string(Asset::kHeaderLines) + " header line" +
                                (Asset::kHeaderLines == 1 ? "" : "s"))
        << "\n";
    return false;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    // Checks run in the order Of lists them, by ascending column, and the first fault ends the
    // table.
    for (const auto& check : Table<Asset>::Of(records[i])) {
      if (const auto bad = check()) {
        const size_t line = static_cast<size_t>(Asset::kHeaderLines) + i + 1;
        out << Where(Asset::kTableName, line, static_cast<size_t>(bad->column) + 1,
                     Table<Asset>::kColumns[static_cast<size_t>(bad->column)])
            << ": expected " << bad->expected << ", found " << bad->found << "\n";
        return false;
      }
    }
  }
  out << records.size() << (records.size() == 1 ? " record" : " records");
  // The game reads the columns it knows and ignores the rest: worth a word, not a fault.
  size_t wide = 0, firstWide = 0, firstWidth = 0;
  // Starts after the headers, whose width is not judged.
  for (size_t l = static_cast<size_t>(Asset::kHeaderLines); l < lines.size(); ++l) {
    // Columns are the commas plus one: a card line with 12 commas has 13 columns where 11 are
    // read.
    const size_t columns = static_cast<size_t>(std::count(lines[l].begin(), lines[l].end(), ',')) + 1;
    if (columns <= Table<Asset>::kColumns.size()) continue;
    // Only the first wide line is remembered, counted from 1; later ones just raise the count.
    if (wide++ == 0) firstWide = l + 1, firstWidth = columns;
  }
  const size_t reads = Table<Asset>::kColumns.size();
  if (wide == 1)
    out << "; warning: line " << firstWide << " has " << firstWidth << " columns where the " << Asset::kTableName
        << " table reads " << reads << " (the rest are ignored)";
  else if (wide > 1)
    out << "; warning: " << wide << " lines have more columns than the " << Asset::kTableName << " table reads ("
        << reads << "), the first is line " << firstWide << " with " << firstWidth << " (the rest are ignored)";
  out << "\n";
  return true;
}

}  // namespace

int CheckTables(const std::string& dir, std::ostream& out) {
  const std::filesystem::path folder(dir);
  std::error_code error;
  // With an error_code a path that does not exist is no exception: its kind fails exists() and
  // gives "no such folder", while a plain file gives "not a folder". Both return 2 before a table
  // is opened.
  const auto kind = std::filesystem::status(folder, error);
  if (!std::filesystem::is_directory(kind)) {
    out << eng::EscapeForMessage(dir) << (std::filesystem::exists(kind) ? ": not a folder" : ": no such folder")
        << " (--check-tables wants the folder that holds the five tables)\n";
    return 2;
  }
  bool ok = true;
  // &= does not short-circuit: the call on its right runs even when ok is already false, so a bad
  // table does not keep the later ones from being checked.
  ok &= CheckOne<SOData_CardData>(folder, out);
  ok &= CheckOne<SOData_EnemyData>(folder, out);
  ok &= CheckOne<SOData_HeroData>(folder, out);
  ok &= CheckOne<SOData_WeaponData>(folder, out);
  ok &= CheckOne<SOData_GameLevelData>(folder, out);
  return ok ? 0 : 1;
}

}  // namespace game
