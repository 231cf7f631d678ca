/*
 * Checks the motion file of a stabilization run: motionFileText writes a header and one line per
 * frame, writeMotionFile saves that text, and readMotionFile parses it back, with complete telling
 * whether the whole file read cleanly.
 */
#include "stabilization/motion_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace zv {
namespace {

TEST(MotionFile, HasItsExactTextAndReadsBack) {
  // The angle is given in radians, a quarter degree, and the text shows it in degrees; dx and dy
  // carry four decimals, angle and scale six.
  const std::vector<Similarity> motions{{}, {1.25, -0.5, 0.25 / 57.29577951308232, 1.002}};
  EXPECT_EQ(motionFileText(motions),
            "# frame dx dy angle scale\n"
            "0 0.0000 0.0000 0.000000 1.000000\n"
            "1 1.2500 -0.5000 0.250000 1.002000\n");
  test::TempDir dir;
  const std::string path = dir.file("result_zv.txt");
  ASSERT_TRUE(writeMotionFile(path, motions));
  const MotionFileRead read = readMotionFile(path);
  ASSERT_TRUE(read.complete);
  ASSERT_EQ(read.motions.size(), 2u);
  EXPECT_NEAR(read.motions[1].angle, motions[1].angle, 1e-8);
  EXPECT_DOUBLE_EQ(read.motions[1].scale, 1.002);
}

// A value of any size keeps its whole line (found by the fuzzing harness: a
// shift of 5.5e121 pixels cut its line and the file no longer read back).
TEST(MotionFile, HugeValuesKeepTheirLinesAndReadBack) {
  const std::vector<Similarity> motions{{}, {5.5e121, -3e200, 0.0, 1e150}, {1.0, 2.0, 0.0, 1.0}};
  test::TempDir dir;
  const std::string path = dir.file("result_zv.txt");
  ASSERT_TRUE(writeMotionFile(path, motions));
  const MotionFileRead read = readMotionFile(path);
  ASSERT_TRUE(read.complete);
  ASSERT_EQ(read.motions.size(), 3u);
  EXPECT_DOUBLE_EQ(read.motions[1].dx, 5.5e121);
  EXPECT_DOUBLE_EQ(read.motions[1].dy, -3e200);
  EXPECT_DOUBLE_EQ(read.motions[2].dy, 2.0);
}

TEST(MotionFile, ATruncatedOrGarbledFileStopsAtItsLastRecord) {
  test::TempDir dir;
  const std::string path = dir.file("m.txt");
  // The second record has only four of its five fields, so reading keeps frame 0 and stops there;
  // a missing file is likewise incomplete.
  std::ofstream(path) << "# frame dx dy angle scale\n0 0 0 0 1\n1 2.5 1 0\n";
  const MotionFileRead read = readMotionFile(path);
  EXPECT_FALSE(read.complete);
  EXPECT_EQ(read.motions.size(), 1u);
  EXPECT_FALSE(readMotionFile(dir.file("missing.txt")).complete);
}

}  // namespace
}  // namespace zv
