/*
 * Checks the per-frame position files x.txt and y.txt. createPositionFiles starts each file with a
 * two-line header and clears anything already there. A PositionWriter adds one record per frame
 * from a RunTrack. appendFinalPositionLines then adds a record for the frame the track has
 * reached, repeating the last offset. readPositionFile parses the records back and refuses a file
 * without the header.
 */
#include "engine/position_files.h"

#include <gtest/gtest.h>

#include "media/position_records.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

TEST(PositionFiles, NFramesGiveRecordsZeroToNWithTheLastRepeated) {
  test::TempDir dir;
  dir.touch("x.txt", "old content\n");
  RunTrack track;
  track.targetPoint = {100, 50};
  createPositionFiles(dir.path());
  {
    // The writer lives in its own block so it is gone before appendFinalPositionLines adds to the
    // same files.
    PositionWriter writer(dir.path());
    for (int k = 0; k < 3; ++k) {
      track.reportedPoint = {100 + 12 * k, 50 - k};
      writer.writeRecord(track);
      ++track.frameIndex;
    }
  }
  appendFinalPositionLines(dir.path(), track);
  // With the default sign the file holds the negated offset: frame 2 reports x 124 against target
  // 100, offset 24, record -24. Frame 3 repeats it.
  EXPECT_EQ(dir.read("x.txt"), "type int\ndefault 0\n0 0\n1 -12\n2 -24\n3 -24\n");
  EXPECT_EQ(dir.read("y.txt"), "type int\ndefault 0\n0 0\n1 1\n2 2\n3 2\n");
  EXPECT_EQ(track.offsetsX, (std::vector<int>{0, 12, 24, 24}));
  std::map<int, int> records;
  ASSERT_TRUE(readPositionFile(dir.file("x.txt"), records));
  EXPECT_EQ(records, (std::map<int, int>{{0, 0}, {1, -12}, {2, -24}, {3, -24}}));
}

TEST(PositionFiles, OverlayRunsWriteTheOverlayCornerAndAnEarlyEndGivesOnlyTheFinalRecord) {
  test::TempDir dir;
  RunTrack track;
  track.offsetSign = -1;
  track.targetPoint = {100, 50};
  track.reportedPoint = {112, 50};
  createPositionFiles(dir.path());
  appendFinalPositionLines(dir.path(), track);  // a key on the first frame
  // With offsetSign -1 the record keeps the offset's sign, so 112 against 100 gives 12.
  EXPECT_EQ(dir.read("x.txt"), "type int\ndefault 0\n0 12\n");
  EXPECT_EQ(dir.read("y.txt"), "type int\ndefault 0\n0 0\n");
}

TEST(PositionFiles, ReadingRejectsAFileWithoutItsHeader) {
  test::TempDir dir;
  dir.touch("x.txt", "0 1\n");
  std::map<int, int> records;
  EXPECT_FALSE(readPositionFile(dir.file("x.txt"), records));
  EXPECT_FALSE(readPositionFile(dir.file("missing.txt"), records));
}

}  // namespace
}  // namespace zv
