// Bad input of every kind, given to the real executable: each case names what it is given,
// the exit status and the message it must answer with. Every run is under `timeout 60`, so a
// case that hangs fails with status 124 instead of stalling the suite.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable; RunGame passes it on so that the child
// inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  // Stays -1 unless the child exits normally, so a failed start or a death by signal never matches
  // an expected status.
  int status = -1;
  std::string output;  // the output and the error stream, in that order
};

// Binary mode keeps NUL and non-text bytes as they are. A file that cannot be opened reads as an
// empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, so the file is flushed and closed before this returns and a game
// started next sees the whole text. Binary mode writes the deliberately broken bytes unchanged.
void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Runs the game with args under `timeout 60`, standard input from stdinFile.
Run RunGame(const std::vector<std::string>& args, const fs::path& dir, const std::string& stdinFile = "/dev/null") {
  std::vector<std::string> words = {"timeout", "60", EMBERVALE_EXE};
  words.insert(words.end(), args.begin(), args.end());
  // Spawning wants an array of mutable char pointers. They point into the strings of words, so
  // words must be complete before this loop and must not change until the child has been started.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  // The argument array has to end with a null pointer.
  argv.push_back(nullptr);
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  // These actions run in the child before the program starts: they open files as descriptors 0, 1
  // and 2. Truncating matters because all runs of one test share the two output files, and text
  // left from an earlier case could satisfy a later check.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Run run;
  // The p variant looks for "timeout" on the PATH. It returns 0 on success and an error number
  // otherwise, in which case there is no child to wait for.
  if (posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // WEXITSTATUS has a meaning only after a normal exit, hence the WIFEXITED test first. timeout
    // passes on the game's own status, or gives 124 when the time ran out.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read only after the wait, when the child has finished writing.
  run.output = ReadAll(out) + ReadAll(err);
  return run;
}

// Gives each test an empty scratch folder for its scripts, table copies and captured output, and
// deletes it afterwards.
class BadInput : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    dir_ = fs::path(testing::TempDir()) / ("embervale_bad_input_" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by a run that was cut short is cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A copy of the shipped tables with one file replaced (or removed, when text is empty and
  // remove is set).
  fs::path Tables(const std::string& file, const std::string& text, bool remove = false) {
    // The counter is raised before use, giving tables_1, tables_2 and so on, so no case sees the
    // changes made for another.
    const fs::path tables = dir_ / ("tables_" + std::to_string(++copies_));
    fs::copy(fs::path(EMBERVALE_SOURCE_DIR) / "content/data", tables, fs::copy_options::recursive);
    // An empty file name without remove leaves the copy as shipped, which is how the passing case
    // is built. Empty text with a file name writes an empty table, which is a different case from
    // a missing one.
    if (remove)
      fs::remove(tables / file);
    else if (!file.empty())
      WriteAll(tables / file, text);
    return tables;
  }
  // Reads from the source tree, so the headers used in the cases follow the shipped tables when
  // those change.
  std::string Shipped(const std::string& file) {
    return ReadAll(fs::path(EMBERVALE_SOURCE_DIR) / "content/data" / file);
  }

  fs::path dir_;
  int copies_ = 0;
};

// One run and its expected answer. Check reads the label, status and message; the arguments are
// there for the caller to hand to RunGame.
struct Case {
  std::string label;
  std::vector<std::string> args;
  int status;
  std::string message;  // must appear in the output or the error stream
};

// Uses EXPECT throughout, so one failing case does not stop the cases after it; the trace puts the
// case's label on each failure.
void Check(const Case& c, const Run& run) {
  SCOPED_TRACE(c.label);
  // The status comparison below would fail on a hang too; this line adds the reason.
  EXPECT_NE(run.status, 124) << "hung (stopped by timeout 60)";
  EXPECT_EQ(run.status, c.status) << run.output;
  // A substring search: a case may give just the part of the message that matters, and text around
  // it is free to change.
  EXPECT_NE(run.output.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << run.output;
}

TEST_F(BadInput, TheCommandLine) {
  // A valid script, so that the cases which combine it with other options can fail only for the
  // combination.
  const std::string script = (dir_ / "script.txt").string();
  WriteAll(script, "frames 1\n");
  // Stands in wherever a folder is wanted but a plain file is given. With "-gone" added it also
  // yields a path that does not exist.
  const std::string file = (dir_ / "plain-file").string();
  WriteAll(file, "x");
  // Each of these must end with status 2. Bytes that are not text are expected back in escaped
  // form: the single byte 0xff appears in the message as the four characters \xff.
  const Case cases[] = {
      {"an unknown option", {"--fly"}, 2, "embervale: unknown option '--fly' (see --help)"},
      {"an option with bytes that are not text", {"--fl\xff"}, 2, "unknown option '--fl\\xff'"},
      {"a flag without its value", {"--headless", "--script"}, 2, "embervale: --script needs a value"},
      {"a seed that is no number",
       {"--seed", "banana"},
       2,
       "embervale: --seed wants a whole number >= 0, not 'banana'"},
      {"a seed in hexadecimal", {"--seed", "0x10"}, 2, "--seed wants a whole number >= 0, not '0x10'"},
      {"a negative frame count", {"--headless", "--frames", "-3"}, 2, "--frames wants a whole number >= 0, not '-3'"},
      {"an unknown start scene",
       {"--headless", "--scene", "Nowhere", "--frames", "1"},
       2,
       "embervale: unknown scene 'Nowhere'"},
      {"a script that is not there",
       {"--headless", "--script", file + "-gone"},
       2,
       "embervale: cannot read script '" + file + "-gone': no such file"},
      {"a folder as the script",
       {"--headless", "--script", dir_.string()},
       2,
       "embervale: cannot read script '" + dir_.string() + "': it is a folder"},
      {"a script beside the autoplayer",
       {"--headless", "--script", script, "--autoplay"},
       2,
       "embervale: --script and --autoplay both drive the game; give one of them"},
      {"a frame count beside a script",
       {"--headless", "--script", script, "--frames", "5"},
       2,
       "embervale: --frames ends a run without --script or --autoplay"},
      {"an autoplay limit in hexadecimal",
       {"--headless", "--autoplay", "--limit", "0x10"},
       2,
       "embervale: --limit wants whole seconds from 1 to 86400, not '0x10'"},
      {"a drawing path that is not one of the three",
       {"--headless", "--renderer", "vulkan"},
       2,
       "embervale: --renderer wants auto, gpu or cpu, not 'vulkan'"},
      {"a drawing path in capitals", {"--renderer", "CPU"}, 2, "--renderer wants auto, gpu or cpu, not 'CPU'"},
      {"a drawing path without its value", {"--headless", "--renderer"}, 2, "embervale: --renderer needs a value"},
      {"an autoplay limit without the autoplayer",
       {"--headless", "--limit", "60"},
       2,
       "embervale: --limit goes with --autoplay"},
      {"a replay that is not there, named with bytes that are not text",
       {"--headless", "--replay", file + "\xfe"},
       2,
       "embervale: '" + file + "\\xfe' is not a file"},
      {"a replay recorded into a folder",
       {"--headless", "--script", script, "--record", dir_.string()},
       2,
       "embervale: --record: '" + dir_.string() + "' is a folder"},
      {"a file where the tables' folder belongs",
       {"--check-tables", file},
       2,
       file + ": not a folder (--check-tables wants the folder that holds the five tables)"},
      {"a tables folder that is not there", {"--check-tables", file + "-gone"}, 2, file + "-gone: no such folder"},
  };
  for (const Case& c : cases) Check(c, RunGame(c.args, dir_));
}

TEST_F(BadInput, DriverScripts) {
  struct ScriptCase {
    std::string label;
    std::string scene;  // start scene ("" for the launch scene)
    std::string script;
    int status;
    std::string message;
  };
  // Used as the stem of a folder name that is never created, for the case with a missing folder.
  const std::string shot = (dir_ / "shot.png").string();
  const ScriptCase cases[] = {
      {"a misspelt command", "", "frames 1\nfram 3\n", 2, "embervale: script line 2: unknown command 'fram'"},
      {"a command with bytes that are not text", "",
       "fr\xff"
       "ames 1\n",
       2, "script line 1: unknown command 'fr\\xffames'"},
      {"a number in hexadecimal", "", "seconds 0x10\n", 2,
       "script line 1: seconds wants a number from 0 to 86400, not '0x10'"},
      {"a number cut by a NUL byte", "", std::string("frames 5\0junk\n", 14), 2,
       "script line 1: frames wants a whole number >= 0, not '5\\x00junk'"},
      {"more seconds than a day", "", "seconds 1e9\n", 2, "seconds wants a number from 0 to 86400, not '1e9'"},
      {"a time scale too large to step", "", "timescale 1e6\n", 2,
       "timescale wants 0 (pause) or a number from 0.01 to 100, not '1e6'"},
      {"a time scale too small to end a second", "", "timescale 1e-30\nseconds 1\n", 2,
       "timescale wants 0 (pause) or a number from 0.01 to 100, not '1e-30'"},
      {"a quote that is never closed", "", "frames 1\nhover \"Start\n", 2,
       "script line 2: a double quote is not closed"},
      {"a '#' inside quotes is part of the name", "", "frames 1\nhover \"No #1\"\n", 2,
       "script line 2: no active UI element or scene object named 'No #1'"},
      {"the pointer before the first frame", "", "pointer 0 0\n", 2,
       "script line 1: no scene is loaded yet: the first scene loads with the first frame (put 'frames 1' before this "
       "line)"},
      {"an enemy at no number", "GamePlay", "frames 1\nenemy Enemy_Fizzlet 1 nan\n", 2,
       "script line 2: X must be a number from "},
      {"an enemy far beyond the field", "GamePlay", "frames 1\nenemy Enemy_Fizzlet 1 1e30\n", 2,
       "script line 2: X must be a number from "},
      {"an enemy behind the defended line", "GamePlay", "frames 1\nenemy Enemy_Fizzlet 1 -1e30\n", 2,
       "script line 2: X must be a number from "},
      {"an enemy in no row", "GamePlay", "frames 1\nenemy Enemy_Fizzlet 6\n", 2,
       "script line 2: ROW must be 0 to 5, not '6'"},
      {"an unknown enemy", "GamePlay", "frames 1\nenemy Enemy_Nobody 1\n", 2,
       "script line 2: unknown enemy key 'Enemy_Nobody'"},
      {"a screenshot onto a full disk", "", "frames 1\nscreenshot /dev/full\n", 2,
       "script line 2: screenshot failed: cannot write /dev/full: the disk is full"},
      {"a screenshot into a folder that is not there", "", "frames 1\nscreenshot " + shot + "-dir/x.png\n", 2,
       "script line 2: screenshot failed: cannot write " + shot + "-dir/x.png: no such folder " + shot + "-dir"},
      {"a screenshot onto a folder", "", "frames 1\nscreenshot " + dir_.string() + "\n", 2,
       "script line 2: screenshot failed: cannot write " + dir_.string() + ": it is a directory"},
  };
  // The runs follow one another, so they can share one script file that is rewritten for each
  // case.
  for (const ScriptCase& c : cases) {
    const std::string path = (dir_ / "case.txt").string();
    WriteAll(path, c.script);
    std::vector<std::string> args = {"--headless", "--seed", "1", "--script", path};
    // An empty scene adds no option, which leaves the choice of scene to the game.
    if (!c.scene.empty()) args.insert(args.end(), {"--scene", c.scene});
    Check({c.label, args, c.status, c.message}, RunGame(args, dir_));
  }
  // The same protocol from standard input.
  const std::string path = (dir_ / "stdin.txt").string();
  WriteAll(path, "frames 1\nframes x\n");
  // The case's own argument list stays empty because Check does not look at it; the real arguments
  // go to RunGame.
  Check({"a bad line from standard input", {}, 2, "script line 2: frames wants a whole number >= 0, not 'x'"},
        RunGame({"--headless", "--script", "-"}, dir_, path));
}

TEST_F(BadInput, Tables) {
  const std::string cards = Shipped("CardData.csv");
  const std::string enemies = Shipped("EnemyData.csv");
  const std::string cardHeader = cards.substr(0, cards.find('\n', cards.find('\n') + 1) + 1);
  const std::string enemyHeader = enemies.substr(0, enemies.find('\n') + 1);
  struct TableCase {
    std::string label;
    std::string file;
    std::string text;
    bool remove;
    int status;
    std::string message;
  };
  // Bad table contents must give status 1, unlike the status 2 of a bad command line, and surplus
  // columns only a warning with status 0. The length 32 in the NUL case counts the whole record
  // with its NUL and line end; without it the string would stop after "Enemy_Fiz". 1e999 is too
  // large even for a double, whose limit is about 1.8e308.
  const TableCase cases[] = {
      {"the shipped tables", "", "", false, 0, "CardData.csv: "},
      {"an empty card table", "CardData.csv", "", false, 1, "card table: no records (the file is empty)"},
      {"a card table of its headers alone", "CardData.csv", cardHeader, false, 1,
       "card table: no records after its 2 header lines"},
      {"a missing table", "HeroData.csv", "", true, 1, "hero table: cannot read "},
      {"a word for a price", "CardData.csv", cardHeader + "1,HeroCard_Drossel_Ismere,lots,1,1,1,1,1,1,1,1\n", false, 1,
       "card table, line 3, column 3"},
      {"a NUL byte", "EnemyData.csv", enemyHeader + std::string("1,Enemy_Fiz\0let,200,20,2.5,10,2\n", 32), false, 1,
       "enemy table, line 2, column 2 (name): a NUL byte in the text"},
      {"text that is not UTF-8", "EnemyData.csv", enemyHeader + "1,Enemy_Fiz\xfflet,200,20,2.5,10,2\n", false, 1,
       "enemy table, line 2, column 2 (name): text that is not UTF-8, found \"Enemy_Fiz\\xfflet\""},
      {"negative health", "EnemyData.csv", enemyHeader + "1,Enemy_Fizzlet,-200,20,2.5,10,2\n", false, 1,
       "enemy table, line 2, column 3 (health): expected a value above 0, found -200"},
      {"a negative speed", "EnemyData.csv", enemyHeader + "1,Enemy_Fizzlet,200,20,-2.5,10,2\n", false, 1,
       "enemy table, line 2, column 5 (moveSpeed): expected a value of 0 or more, found -2.5"},
      {"a number beyond the float range", "EnemyData.csv", enemyHeader + "1,Enemy_Fizzlet,1e999,20,2.5,10,2\n", false,
       1, "enemy table, line 2, column 3"},
      {"columns the game does not read", "EnemyData.csv", enemyHeader + "1,Enemy_Fizzlet,200,20,2.5,10,2,extra\n",
       false, 0, "1 record; warning: line 2 has 8 columns where the enemy table reads 7 (the rest are ignored)"},
  };
  for (const TableCase& c : cases) {
    // The other tables in the copy stay as shipped, so the message can only come from the one that
    // was changed.
    const fs::path tables = Tables(c.file, c.text, c.remove);
    Check({c.label, {"--check-tables", tables.string()}, c.status, c.message},
          RunGame({"--check-tables", tables.string()}, dir_));
  }
}

}  // namespace
