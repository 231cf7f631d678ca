// The manifest of a run folder and the rules built on it: a file is the
// program's only while a record of a run still fits it; everything else is
// the user's and is neither removed nor written over.
#include "media/run_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/temp_dir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// A file of the user's, written well before any run of this test.
void usersFile(const test::TempDir& dir, const std::string& name, const std::string& text = "x") {
  dir.touch(name, text);
  fs::last_write_time(dir.file(name), fs::file_time_type::clock::now() - std::chrono::hours(1));
}

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

TEST(RunManifest, WritesAndReadsBackEveryRecord) {
  Manifest m;
  m.entry("im[0-9]*.jpg").claimedNs = 17;
  m.entry("my clip result.txt").written = FileMark{12, 1700000000123456789};
  m.entry("x.txt").claimedNs = 5;
  m.entry("x.txt").written = FileMark{0, -1};
  std::string error;
  const std::optional<Manifest> read = parseManifest(manifestText(m), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(manifestText(*read), manifestText(m));
  EXPECT_EQ(read->find("my clip result.txt")->written->modifiedNs, 1700000000123456789);
  EXPECT_EQ(*read->find("x.txt")->claimedNs, 5);
}

TEST(RunManifest, RefusesWhatIsNotAManifest) {
  for (const char* text : {"", "zelkova-run 2\n", "zelkova-run 1\nclaim x.txt\n",
                           "zelkova-run 1\nwrote 1 2\n", "zelkova-run 1\nwrote 1 2 ../x.txt\n",
                           "zelkova-run 1\nclaim 1 a/b\n", "zelkova-run 1\nclaim 1 ..\n",
                           "zelkova-run 1\nerase 1 x.txt\n", "zelkova-run 1\nwrote -1 2 x.txt\n"}) {
    std::string error;
    EXPECT_FALSE(parseManifest(text, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

// Who owns a file, for every way a file can stand in the folder.
TEST(RunFolder, AFileIsTheProgramsOnlyWhileARecordFitsIt) {
  test::TempDir dir;
  usersFile(dir, "before.bmp");
  ASSERT_TRUE(claimRunFiles(dir.path(), {"claimed.bmp", "im[0-9]*.jpg", "sealed.txt"}));
  dir.touch("claimed.bmp");
  dir.touch("im3.jpg");
  dir.touch("sealed.txt", "abc");
  usersFile(dir, "other.txt");
  fs::create_symlink(dir.file("before.bmp"), dir.file("link.bmp"));
  std::string error;
  Manifest m = *readManifest(dir.path(), error);
  m.entry("link.bmp").claimedNs = 0;
  m.entry("before.bmp").claimedNs = 4102444800LL * 1000000000;  // a claim in 2100
  const struct {
    const char* name;
    FileOwner owner;
  } cases[] = {{"claimed.bmp", FileOwner::kProgram}, {"im3.jpg", FileOwner::kProgram},
               {"sealed.txt", FileOwner::kProgram},  {"other.txt", FileOwner::kUser},
               {"before.bmp", FileOwner::kUser},     {"link.bmp", FileOwner::kUser},
               {"gone.bmp", FileOwner::kAbsent}};
  for (const auto& c : cases) EXPECT_EQ(ownerOf(dir.path(), c.name, m), c.owner) << c.name;
  // Sealed, a file changed afterwards is the user's.
  ASSERT_TRUE(sealRunFiles(dir.path()));
  m = *readManifest(dir.path(), error);
  EXPECT_EQ(ownerOf(dir.path(), "sealed.txt", m), FileOwner::kProgram);
  dir.touch("sealed.txt", "changed by the user");
  EXPECT_EQ(ownerOf(dir.path(), "sealed.txt", m), FileOwner::kUser);
  EXPECT_EQ(ownerOf(dir.path(), "im3.jpg", m), FileOwner::kProgram);
}

TEST(RunFolder, RemovesOnlyTheProgramsFilesAndNeverAnInput) {
  test::TempDir dir;
  for (const char* name : {"icon.bmp", "img_0001.jpg", "tmp_scan.bmp", "i.bmp", "im0.jpg"})
    usersFile(dir, name, "the user's");
  ASSERT_TRUE(removeRunFiles(dir.path(), {"i*.bmp", "im*.jpg", "tmp*.bmp"}) == 0);
  ASSERT_TRUE(claimRunFiles(dir.path(), {"image.bmp", "im[0-9]*.jpg", "it[0-9]*.bmp"}));
  EXPECT_EQ(filesInTheWay(dir.path(), {"image.bmp", "im[0-9]*.jpg", "i.bmp"}),
            (std::vector<std::string>{"im0.jpg", "i.bmp"}));
  // The claim came after im0.jpg was written: it stays the user's.
  dir.touch("image.bmp");
  dir.touch("im7.jpg");
  dir.touch("it2.bmp");
  dir.touch("clip.bmp");
  EXPECT_EQ(removeRunFiles(dir.path(), {"i*.bmp", "im*.jpg"}, {dir.file("it2.bmp")}), 2);
  EXPECT_EQ(filesIn(dir.path()),
            (std::set<std::string>{"icon.bmp", "img_0001.jpg", "tmp_scan.bmp", "i.bmp", "im0.jpg",
                                   "it2.bmp", "clip.bmp", kManifestFile}));
  for (const char* name : {"icon.bmp", "img_0001.jpg", "tmp_scan.bmp", "i.bmp", "im0.jpg"})
    EXPECT_EQ(dir.read(name), "the user's") << name;
}

TEST(RunFolder, AManifestThatIsNotOneStandsInTheWayAndIsKept) {
  test::TempDir dir;
  dir.touch(kManifestFile, "my own notes\n");
  dir.touch("x.txt");
  EXPECT_EQ(filesInTheWay(dir.path(), {"x.txt"}), (std::vector<std::string>{kManifestFile}));
  EXPECT_FALSE(claimRunFiles(dir.path(), {"x.txt"}));
  EXPECT_EQ(removeRunFiles(dir.path(), {"*"}), 0);
  EXPECT_EQ(dir.read(kManifestFile), "my own notes\n");
}

// The manifest is made anew, never written through a link.
TEST(RunFolder, TheManifestIsNeverWrittenThroughALink) {
  test::TempDir dir, elsewhere;
  elsewhere.touch("target", "keep");
  fs::create_symlink(elsewhere.file("target"), dir.file(std::string(kManifestFile) + ".new"));
  ASSERT_TRUE(claimRunFiles(dir.path(), {"x.txt"}));
  EXPECT_EQ(elsewhere.read("target"), "keep");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file(kManifestFile))));
}

TEST(RunFolder, OneRunAtATimeHoldsTheFolder) {
  test::TempDir dir;
  {
    const RunFolderLock first(dir.path());
    ASSERT_TRUE(first.held());
    // flock locks belong to open file descriptions: a second open, as a
    // second process makes, is refused while the first holds it.
    const RunFolderLock second(dir.path());
    EXPECT_FALSE(second.held());
  }
  EXPECT_TRUE(RunFolderLock(dir.path()).held());
}

}  // namespace
}  // namespace zv
