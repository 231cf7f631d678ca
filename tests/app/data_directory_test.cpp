// The program started from any directory finds its data directory.
#include "app/data_directory.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// A tree with an installed layout (bin, share/zelkova-vovudi), a build tree
// layout (build with its data directory) and a directory elsewhere.
struct Tree {
  test::TempDir root;
  // Every path the test hands to findDataDirectory, and every expected path, is built here from
  // the same temporary root, so they compare directly.
  fs::path at(const std::string& rel) const { return fs::path(root.path()) / rel; }
  void dataIn(const std::string& rel) const {
    fs::create_directories(at(rel));
    // The bitmap makes the directory count as holding data. A directory without it, like
    // "elsewhere", does not.
    root.touch(rel + "/zelk1.bmp");
  }
};

TEST(DataDirectory, TheCurrentDirectoryFirstThenBesideTheProgram) {
  struct Case {
    const char* name;
    std::vector<std::string> data;  // directories holding the start bitmap
    const char* current;
    const char* program;
    const char* expected;  // "" for none
  };
  // In the first case both the current directory and share/zelkova-vovudi hold data while the
  // program sits in bin. Getting "here" back shows the current directory is checked first.
  const std::vector<Case> cases = {
      {"current directory", {"here", "share/zelkova-vovudi"}, "here", "bin", "here"},
      {"installed", {"share/zelkova-vovudi"}, "elsewhere", "bin", "share/zelkova-vovudi"},
      {"build tree", {"build/data"}, "elsewhere", "build", "build/data"},
      {"none", {"other/data"}, "elsewhere", "bin", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    for (const std::string& d : c.data) t.dataIn(d);
    // The current and program directories exist even when they hold no data.
    for (const char* d : {c.current, c.program}) fs::create_directories(t.at(d));
    const fs::path found = findDataDirectory(t.at(c.current), t.at(c.program));
    // An empty expected string maps to a default path, so "none" means an empty result. Otherwise
    // the result must equal the lexically normalized path.
    EXPECT_EQ(found, *c.expected ? t.at(c.expected).lexically_normal() : fs::path());
  }
}

TEST(DataDirectory, AReadOnlyDataDirectoryIsUsedFromACopyThatKeepsTheUsersFiles) {
  Tree t;
  t.dataIn("share/zelkova-vovudi");
  t.root.touch("share/zelkova-vovudi/am1.wav", "click");
  const fs::path installed = t.at("share/zelkova-vovudi");
  const fs::path user = t.at("home/zelkova-vovudi");
  // With the flag true, the installed directory comes back as it is, and no user directory is
  // created.
  EXPECT_EQ(usableDataDirectory(installed, true, user), installed);
  EXPECT_FALSE(fs::exists(user));

  // With the flag false, the user directory is returned, filled with copies of the installed
  // files.
  ASSERT_EQ(usableDataDirectory(installed, false, user), user);
  EXPECT_EQ(t.root.read("home/zelkova-vovudi/am1.wav"), "click");
  t.root.touch("home/zelkova-vovudi/lge.bin", "1");
  t.root.touch("share/zelkova-vovudi/am1.wav", "newer");
  // A later call after the user added lge.bin and the installed am1.wav changed still returns the
  // user directory and leaves lge.bin untouched.
  EXPECT_EQ(usableDataDirectory(installed, false, user), user);
  EXPECT_EQ(t.root.read("home/zelkova-vovudi/lge.bin"), "1");
  // With no user path given, there is no usable directory, and an empty path comes back.
  EXPECT_EQ(usableDataDirectory(installed, false, fs::path()), fs::path());
}

}  // namespace
}  // namespace zv
