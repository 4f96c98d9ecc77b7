// Files written whole or not at all, with the reason of a failure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FileOutput.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that the comparison sees the bytes as they are on disk. A file that cannot be
// opened reads as empty.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test has a folder named after itself, so tests do not see each other's files; clearing
    // it first removes what an interrupted run left.
    dir = fs::path(testing::TempDir()) /
          ("embervale_file_output_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Everything in the folder but the given file: a temporary file left behind shows here.
  size_t Others(const fs::path& keep) {
    size_t n = 0;
    // Looks only at direct entries, so a file inside a subfolder is not counted.
    for (const auto& e : fs::directory_iterator(dir)) n += e.path() != keep;
    return n;
  }
  fs::path dir;
};

TEST_F(FileOutputTest, FailuresSayWhyAndLeaveNothingBehind) {
  fs::create_directories(dir / "sub");
  struct Case {
    std::string path;
    std::string error;
  };
  // Writes to /dev/full fail for lack of space, which gives a full disk without filling one. The
  // messages are compared whole, including the path as it was passed in.
  const Case cases[] = {
      {(dir / "sub").string(), "cannot write " + (dir / "sub").string() + ": it is a directory"},
      {(dir / "sub").string() + "/", "cannot write " + (dir / "sub").string() + "/: it names a folder, not a file"},
      {(dir / "nope" / "x.png").string(),
       "cannot write " + (dir / "nope" / "x.png").string() + ": no such folder " + (dir / "nope").string()},
      {"/dev/full", "cannot write /dev/full: the disk is full"},
      {"", "no file name given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(eng::WriteFileAtomically(c.path, "picture", error));
    EXPECT_EQ(error, c.error);
    // The folder itself is passed as the file to keep; it is not among its own entries, so
    // everything inside it counts.
    EXPECT_EQ(Others(dir / "sub"), 0u);
  }
}

TEST_F(FileOutputTest, TheNewFileReplacesTheOldOneWhole) {
  const fs::path target = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(eng::WriteFileAtomically(target.string(), "first", error)) << error;
  ASSERT_TRUE(eng::WriteFileAtomically(target.string(), "second, longer", error)) << error;
  EXPECT_EQ(Read(target), "second, longer");
  EXPECT_EQ(Others(target), 0u);
  // Temporary files are commonly created readable by their owner alone, and a rename keeps those
  // permissions.
  EXPECT_NE(fs::status(target).permissions() & fs::perms::others_read, fs::perms::none)
      << "readable as any new file, not private like a temporary one";
  ASSERT_TRUE(eng::WriteFileAtomically("/dev/null", "into the void", error)) << error;
}

TEST_F(FileOutputTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
  // The size limit makes the write fail part of the way through, as a disk filling up
  // would: the target used to be left truncated.
  const fs::path target = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(eng::WriteFileAtomically(target.string(), "the old picture", error)) << error;
  // The block runs in a child process, so the lowered limit does not affect later tests. Going
  // over the limit raises SIGXFSZ, which would kill the child; once ignored, the write returns an
  // error instead. The child exits with 0 only if the 100000 bytes were refused with the expected
  // reason.
  EXPECT_EXIT(
      {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        const bool written = eng::WriteFileAtomically(target.string(), std::string(100000, 'x'), why);
        const bool reported =
            why == "cannot write " + target.string() + ": the file would be larger than this system allows";
        std::exit(!written && reported ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // Checked in the parent, on the files the child left on disk.
  EXPECT_EQ(Read(target), "the old picture");
  EXPECT_EQ(Others(target), 0u);
}

}  // namespace
