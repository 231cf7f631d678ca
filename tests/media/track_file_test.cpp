// The track report: written rows read back unchanged, and lines that are not
// rows refused with a message naming the fault and the line.
#include "media/track_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace zv {
namespace {

// Comparing field by field, rather than whole rows, makes a failure name the one field that did
// not come back as it was written.
void expectSameRow(const TrackRow& a, const TrackRow& b) {
  EXPECT_EQ(a.frame, b.frame);
  EXPECT_EQ(a.reported, b.reported);
  EXPECT_EQ(a.object, b.object);
  EXPECT_EQ(a.state, b.state);
  EXPECT_EQ(a.matchError, b.matchError);
  EXPECT_EQ(a.maskArea, b.maskArea);
  EXPECT_EQ(a.scale, b.scale);
  EXPECT_EQ(a.angleDegrees, b.angleDegrees);
  EXPECT_EQ(a.objectNumber, b.objectNumber);
}

TEST(TrackFile, WrittenRowsReadBackUnchanged) {
  test::TempDir dir;
  std::vector<TrackRow> rows(4);
  // Row 0 sets every measured value except the mask area, so its written line below has an empty
  // tenth field, and an angle of -4.0 is written as "-4".
  rows[0] = {0, {120, 80}, {100, 60, 40, 40}, TrackState::kFound, 0.0123, {}, 1.03, -4.0};
  // Negative positions, with a box whose left and top are below zero, must survive the round trip.
  rows[1] = {1, {-3, 7}, {-23, -13, 40, 40}, TrackState::kLost, 0.731, {}, {}, {}};
  rows[2] = {2, {-3, 7}, {}, TrackState::kHeld, {}, {}, {}, {}};
  // The mask area of 1234567890123 does not fit in 32 bits, and the object number 7 is the only
  // one set apart from the default 0.
  rows[3] = {3, {50, 51}, {30, 31, 41, 41}, TrackState::kFound, {}, 1234567890123LL, 0.97, {}, 7};
  const std::string path = dir.file("track.csv");
  {
    // The writer's scope ends before the file is opened for reading, so it has finished with the
    // file first.
    TrackFileWriter writer;
    ASSERT_TRUE(writer.open(path));
    for (const TrackRow& r : rows) writer.append(r);
  }
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first,
            "frame,x,y,left,top,width,height,state,match_error,mask_area,scale,angle,object");
  // Row 0 leaves the object number at its default, which is written as the last field, "0".
  EXPECT_EQ(second, "0,120,80,100,60,40,40,found,0.0123,,1.03,-4,0");
  std::string error;
  const auto read = readTrackFile(path, error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), rows.size());
  // Rows come back in the order they were appended.
  for (std::size_t i = 0; i < rows.size(); ++i) expectSameRow((*read)[i], rows[i]);
}

TEST(TrackFile, LinesThatAreNotRowsAreRefusedWithTheirFault) {
  struct Case {
    const char* line;
    const char* fault;
  };
  // The first three lines have 11, 14 and 13 fields. The later lines have 12 fields, the form
  // without the object column, so they pass the count check and fail on their content: for
  // example, 12.5 as a mask area counts as not a number.
  for (const Case& c : {Case{"1,2,3,4,5,6,7,found,,,", "expected 13 fields"},
                        Case{"1,2,3,4,5,6,7,found,,,,,,", "expected 13 fields"},
                        Case{"1,2,3,4,5,6,7,found,,,,,", "field 13 is not an object number"},
                        Case{"1,2,3,4,5,6,7,found,,,,,-1", "field 13 is not an object number"},
                        Case{"1,2.5,3,4,5,6,7,found,,,,", "field 2 is not a whole number"},
                        Case{"x,2,3,4,5,6,7,found,,,,", "field 1 is not a whole number"},
                        Case{"1,2,3,4,5,6,7,gone,,,,", "unknown state \"gone\""},
                        Case{"1,2,3,4,5,6,7,lost,0.5x,,,", "a measured value is not a number"},
                        Case{"1,2,3,4,5,6,7,lost,,12.5,,", "a measured value is not a number"}}) {
    TrackRow row;
    std::string error;
    EXPECT_FALSE(parseTrackRow(c.line, row, error)) << c.line;
    // Only a part of the message is required, so the message may also carry the line itself.
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.line << ": " << error;
  }
}

// Files written before the object column read as the one object's rows.
TEST(TrackFile, AFileWithoutTheObjectColumnReadsAsObjectZero) {
  test::TempDir dir;
  // This is a twelve-column header with no object column. Row 1 leaves scale and angle empty.
  std::ofstream(dir.file("old.csv"))
      << "frame,x,y,left,top,width,height,state,match_error,mask_area,scale,angle\n"
      << "0,120,80,100,60,40,40,found,0.0123,,1.03,-4\n1,121,80,101,60,40,40,lost,0.7,,,\n";
  std::string error;
  const auto read = readTrackFile(dir.file("old.csv"), error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].state, TrackState::kLost);
  EXPECT_EQ((*read)[1].reported, cv::Point(121, 80));
  for (const TrackRow& r : *read) EXPECT_EQ(r.objectNumber, 0);
}

TEST(TrackFile, AFileWithoutTheHeaderOrWithABadLineIsNotRead) {
  test::TempDir dir;
  std::string error;
  EXPECT_FALSE(readTrackFile(dir.file("missing.csv"), error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
  std::ofstream(dir.file("plain.csv")) << "1,2,3\n";
  EXPECT_FALSE(readTrackFile(dir.file("plain.csv"), error));
  EXPECT_NE(error.find("track header"), std::string::npos) << error;
  std::ofstream(dir.file("bad.csv")) << trackHeader() << "\n0,1,2,3,4,5,6,found,,,,,0\n0,1\n";
  EXPECT_FALSE(readTrackFile(dir.file("bad.csv"), error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

}  // namespace
}  // namespace zv
