// Files of 32-bit little-endian integers: what is written reads back, and a
// file of another size is told apart.
#include "media/int_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/temp_dir.h"

namespace zv {
namespace {

// 258 is the fourth value, at bytes 12..15, and its low byte comes first. INT_MAX and INT_MIN
// check both ends of the signed range.
TEST(IntFile, WrittenIntegersReadBackWithTheirByteOrder) {
  test::TempDir dir;
  const std::vector<int> values{0, 1, -1, 258, INT_MAX, INT_MIN};
  ASSERT_TRUE(writeIntFile(dir.file("v.bin"), values.data(), values.size()));
  EXPECT_EQ(dir.read("v.bin").substr(12, 4), std::string("\x02\x01\x00\x00", 4));
  const IntFileRead read = readIntFile(dir.file("v.bin"), values.size());
  EXPECT_EQ(read.size, IntFileSize::kExact);
  EXPECT_EQ(read.values, values);
}

TEST(IntFile, TheSizeOfTheFileAgainstTheIntegersAskedFor) {
  struct Case {
    const char* name;
    size_t asked;
    IntFileSize size;
    std::vector<int> values;
  };
  test::TempDir dir;
  const std::vector<int> three{7, 8, 9};
  ASSERT_TRUE(writeIntFile(dir.file("three.bin"), three.data(), three.size()));
  // Asking for fewer integers than the file holds gives kLonger with the first ones. Asking for
  // more gives kShorter and no values, and a file that does not exist gives kMissing.
  for (const Case& c : {Case{"exact", 3, IntFileSize::kExact, three},
                        Case{"longer", 2, IntFileSize::kLonger, {7, 8}},
                        Case{"shorter", 4, IntFileSize::kShorter, {}},
                        Case{"missing", 1, IntFileSize::kMissing, {}}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.size == IntFileSize::kMissing ? "none.bin" : "three.bin");
    const IntFileRead read = readIntFile(path, c.asked);
    EXPECT_EQ(read.size, c.size);
    EXPECT_EQ(read.values, c.values);
  }
}

TEST(IntFile, AFolderThatDoesNotExistIsNotWritten) {
  test::TempDir dir;
  const int one = 1;
  // A write into a folder that does not exist returns false.
  EXPECT_FALSE(writeIntFile(dir.file("no/such/v.bin"), &one, 1));
}

}  // namespace
}  // namespace zv
