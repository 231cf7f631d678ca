/*
 * Checks ScriptedPlatform's file removal: deleteMatching removes the files of one directory whose
 * names fit a wildcard pattern and returns their count, and deleteFile removes one file and
 * reports whether it did. Each parameterised case creates its names in a fresh temporary
 * directory, runs the pattern, then checks the count and which names survive. The cases show that
 * the pattern must cover the whole name, does not reach into subdirectories, and that shell
 * characters in a name or in the directory stay literal.
 */
#include <gtest/gtest.h>

#include "platform/scripted_platform.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// The size of removed is also the count deleteMatching must return, so a case with no removed
// names expects 0.
struct DeleteCase {
  const char* pattern;
  std::vector<std::string> removed;
  std::vector<std::string> kept;
};

class DeleteMatchingTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteMatchingTest, RemovesExactlyTheMatchingFilesOfTheDirectory) {
  const DeleteCase& c = GetParam();
  test::TempDir dir;
  for (const auto& n : c.removed) dir.touch(n);
  for (const auto& n : c.kept) dir.touch(n);
  ScriptedPlatform platform;
  EXPECT_EQ(platform.deleteMatching(dir.path(), c.pattern), static_cast<int>(c.removed.size()));
  for (const auto& n : c.removed) EXPECT_FALSE(dir.exists(n)) << n;
  for (const auto& n : c.kept) EXPECT_TRUE(dir.exists(n)) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DeleteMatchingTest,
    ::testing::Values(
        DeleteCase{"i*.bmp",
                   {"i.bmp", "i2.bmp", "it 7.bmp", "image one.bmp"},
                   {"sub/i3.bmp", "x.bmp", "i.jpg", "bi.bmp"}},
        DeleteCase{"tmp*.bmp", {"tmp.bmp", "tmp-1.bmp"}, {"-tmp.bmp", "tmp.bmp.txt"}},
        DeleteCase{"-*.bmp", {"-rf.bmp", "--help.bmp"}, {"a.bmp"}},
        DeleteCase{"im*.jpg", {"im0.jpg", "im$(rm -rf x).jpg", "im;ls.jpg"}, {"x", "im0.jpeg"}},
        DeleteCase{"result_zv.avi", {"result_zv.avi"}, {"result_zv.avi.bak", "tresult_zv.avi"}},
        DeleteCase{"chunk*.avi", {}, {"video.avi"}}));

// -1 marks the refused call, distinct from the 0 returned for a directory with no matching file.
TEST(DeleteMatching, RefusesAnEmptyDirectory) {
  ScriptedPlatform platform;
  EXPECT_EQ(platform.deleteMatching("", "*.bmp"), -1);
}

TEST(DeleteMatching, AShellCharacterInTheDirectoryIsOnlyAName) {
  test::TempDir dir;
  dir.touch("a b;$(touch z)/i1.bmp");
  dir.touch("keep.bmp");
  ScriptedPlatform platform;
  EXPECT_EQ(platform.deleteMatching(dir.file("a b;$(touch z)/"), "i*.bmp"), 1);
  EXPECT_FALSE(dir.exists("a b;$(touch z)/i1.bmp"));
  EXPECT_FALSE(dir.exists("z"));
  EXPECT_TRUE(dir.exists("keep.bmp"));
}

TEST(DeleteFile, RemovesOneFileAndReportsAMissingOne) {
  test::TempDir dir;
  dir.touch("video.avs");
  ScriptedPlatform platform;
  EXPECT_TRUE(platform.deleteFile(dir.file("video.avs")));
  EXPECT_FALSE(dir.exists("video.avs"));
  EXPECT_FALSE(platform.deleteFile(dir.file("video.avs")));
  EXPECT_FALSE(platform.deleteFile(""));
}

}  // namespace
}  // namespace zv
