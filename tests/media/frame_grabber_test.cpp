/*
 * Tests FrameGrabber, which writes a frame of the run's video as a 24-bit BMP into the work
 * folder, separately for the instances kGrabberFrame, kGrabberSecond and kGrabberSeries.
 * GrabberFixture writes a numbered clip into a temporary folder and fills the AppState input
 * fields the grabber reads. openRunGrabber has to succeed before grabFrame or grabSeriesFrame is
 * called, and each grab reads and updates that instance's GrabberRecord in input.GrabberRecords.
 * Expected pixels come from frameInOrder, which decodes the clip from its start, so the grabber's
 * seeking is compared against plain sequential reading.
 */
#include "media/frame_grabber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "stages/run_frames.h"
#include "state/app_state.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

uint32_t le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  // Builds the value from the highest byte down, so the bytes at at..at+3 are read little-endian,
  // the order BMP headers use.
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
  return v;
}
uint16_t le16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

cv::Mat frameInOrder(const std::string& path, int index) {
  cv::VideoCapture capture(path);
  cv::Mat frame;
  // Reads index+1 frames from the start; if the index is past the end, the last frame read stays
  // in frame.
  for (int k = 0; k <= index; ++k) capture.read(frame);
  return frame;
}

// A run's state with a numbered clip as its video.
struct GrabberFixture {
  test::TempDir dir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  std::string clip;

  explicit GrabberFixture(int frames = 40, cv::Size size = {162, 120}) {
    clip = test::writeNumberedClip(dir.file("clip.avi"), frames, size);
    app->input.VideoPath = clip;
    app->input.WorkDir = dir.path();
    app->input.VideoExt = "avi";
    app->input.FrameRate = 25.0;
    app->input.FrameCount = frames;
  }
  GrabberRecord& record(const FrameGrabber& grabber) {
    return grabberRecord(app->input.GrabberRecords, grabber.instance());
  }
  // Loads the file for an instance and series position through grabberOutputPath, the same path
  // function the tests pass the grabber's work folder to.
  cv::Mat output(int instance, int position = 0) const {
    return cv::imread(grabberOutputPath(app->input.WorkDir, instance, position), cv::IMREAD_COLOR);
  }
};

// 162 pixels of 3 bytes make rows of 486 bytes, padded to 488.
TEST(FrameGrabber, WritesA24BitBottomUpBitmapWithPaddedRows) {
  GrabberFixture f;
  FrameGrabber grabber(kGrabberFrame);
  ASSERT_TRUE(openRunGrabber(f.app->options, f.app->input, grabber));
  ASSERT_TRUE(grabFrame(grabber, f.record(grabber), f.app->input.WorkDir, 7));
  const std::string bytes = f.dir.read("i.bmp");
  // 486 bytes rounded up to the next multiple of 4.
  const size_t stride = 488;
  // The headers take 54 bytes: a 14-byte file header followed by the 40-byte info header checked
  // at offset 14.
  ASSERT_EQ(bytes.size(), 54 + stride * 120);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(le32(bytes, 2), bytes.size());
  EXPECT_EQ(le16(bytes, 6), 0);
  EXPECT_EQ(le16(bytes, 8), 0);
  EXPECT_EQ(le32(bytes, 10), 54u);
  EXPECT_EQ(le32(bytes, 14), 40u);
  EXPECT_EQ(le32(bytes, 18), 162u);
  EXPECT_EQ(le32(bytes, 22), 120u);  // positive height: bottom row first
  EXPECT_EQ(le16(bytes, 26), 1);
  EXPECT_EQ(le16(bytes, 28), 24);
  EXPECT_EQ(le32(bytes, 30), 0u);  // no compression
  const cv::Mat frame = frameInOrder(f.clip, 7);
  for (int y : {0, 59, 119}) {
    // A positive height stores the bottom row first, so frame row y sits at file row 119 - y.
    const size_t row = 54 + stride * (119 - y);
    EXPECT_EQ(bytes.compare(row, 486, reinterpret_cast<const char*>(frame.ptr(y)), 486), 0)
        << "row " << y;
    // The two bytes after the pixels are the zero padding that brings the row to 488 bytes.
    EXPECT_EQ(bytes.substr(row + 486, 2), std::string(2, '\0'));
  }
}

TEST(FrameGrabber, ASecondRequestForTheLoadedFrameLeavesTheFileUntouched) {
  GrabberFixture f;
  FrameGrabber grabber(kGrabberFrame);
  ASSERT_TRUE(openRunGrabber(f.app->options, f.app->input, grabber));
  GrabberRecord& record = grabberRecord(f.app->input.GrabberRecords, kGrabberFrame);
  // The first request of index 0 equals the start value of CachedFrameIndex,
  // but nothing has been grabbed yet: it extracts.
  ASSERT_TRUE(grabFrame(grabber, f.record(grabber), f.app->input.WorkDir, 0));
  EXPECT_TRUE(f.dir.exists("i.bmp"));
  EXPECT_EQ(record.HasGrabbed, 1);
  record.CachedFrameIndex = 5;
  ASSERT_TRUE(grabFrame(grabber, f.record(grabber), f.app->input.WorkDir, 5));
  // Overwriting the file shows whether a later request rewrites it. A request for the cached index
  // 5 leaves it alone, while index 6 extracts and writes again.
  f.dir.touch("i.bmp", "kept");
  EXPECT_TRUE(grabFrame(grabber, f.record(grabber), f.app->input.WorkDir, 5));
  EXPECT_EQ(f.dir.read("i.bmp"), "kept");
  EXPECT_TRUE(grabFrame(grabber, f.record(grabber), f.app->input.WorkDir, 6));
  EXPECT_EQ(cv::norm(f.output(kGrabberFrame), frameInOrder(f.clip, 6), cv::NORM_INF), 0);
}

TEST(FrameGrabber, SecondInstanceReadsTheSecondVideoOnlyWithSecondVideoOn) {
  GrabberFixture f;
  const std::string other = test::writeNumberedClip(f.dir.file("other.avi"), 10, {162, 120}, 5.0);
  f.app->input.SecondVideoPath = other;
  f.app->input.SecondFrameRate = 5.0;
  for (int on : {0, 1}) {
    SCOPED_TRACE(on);
    f.app->options.SecondVideoOn = on;
    // Resetting the record makes each round start as if nothing had been grabbed.
    grabberRecord(f.app->input.GrabberRecords, kGrabberSecond) = {};
    FrameGrabber grabber(kGrabberSecond);
    ASSERT_TRUE(openRunGrabber(f.app->options, f.app->input, grabber));
    // 2000000 is 10,000,000 / 5 in hundreds of nanoseconds, the second rate of 5 fps, and the test
    // expects it with the switch both off and on.
    EXPECT_EQ(grabber.frameDuration(), 2000000);
    ASSERT_TRUE(grabFrame(grabber, f.record(grabber), f.app->input.WorkDir, 3));
    EXPECT_EQ(
        cv::norm(f.output(kGrabberSecond), frameInOrder(on ? other : f.clip, 3), cv::NORM_INF), 0);
    // With the switch off, the second instance reads the first clip; in both cases it writes its
    // own file and never the frame instance's i.bmp.
    EXPECT_FALSE(f.dir.exists("i.bmp"));
  }
}

TEST(FrameGrabber, FrameDurationIsTruncatedToWholeHundredsOfNanoseconds) {
  // Duration is 10,000,000 / rate with the fraction dropped. 29.97 gives about 333667.0003, so
  // 333667; 30000/1001 gives about 333666.67, so 333666; a rate of 0 gives 0.
  EXPECT_EQ(FrameDuration(25.0), 400000);
  EXPECT_EQ(FrameDuration(29.97), 333667);
  EXPECT_EQ(FrameDuration(30000.0 / 1001.0), 333666);
  EXPECT_EQ(FrameDuration(0.0), 0);
}

// Every container's sliders end at the last frame that decodes.
TEST(FrameGrabber, OpeningInstanceOneSetsLastFrameIndexToTheLastFrame) {
  for (const char* ext : {"avi", "mp4"}) {
    GrabberFixture f(12);
    f.app->input.VideoExt = ext;
    FrameGrabber grabber(kGrabberFrame);
    ASSERT_TRUE(openRunGrabber(f.app->options, f.app->input, grabber));
    // A 12-frame clip has last index 11 in both containers, and grabbing that index must decode
    // its frame.
    EXPECT_EQ(f.app->input.LastFrameIndex, 11) << ext;
    ASSERT_TRUE(
        grabFrame(grabber, f.record(grabber), f.app->input.WorkDir, f.app->input.LastFrameIndex));
    EXPECT_EQ(cv::norm(f.output(kGrabberFrame), frameInOrder(f.clip, 11), cv::NORM_INF), 0);
  }
}

TEST(FrameGrabber, SeriesRuleSkipsACurrentSeriesAndAnEmptyOne) {
  struct Case {
    int lastDelivered;
    SeriesRequest series;
    bool skipped;
  };
  // With 10 delivered, series values (10,3,3), (10,0,0) and (10,-1,3) skip. Delivered 9, second
  // value 4 against third value 3, or third value 0 against second value 3 each grab again.
  for (const Case& c :
       {Case{10, {10, 3, 3}, true}, Case{10, {10, 0, 0}, true}, Case{10, {10, -1, 3}, true},
        Case{9, {10, 3, 3}, false}, Case{10, {10, 4, 3}, false}, Case{10, {10, 3, 0}, false}})
    EXPECT_EQ(seriesGrabSkipped(c.lastDelivered, c.series), c.skipped)
        << c.lastDelivered << " " << c.series.currentFrame << " " << c.series.wanted << " "
        << c.series.lastComplete;
}

TEST(FrameGrabber, SeriesInstanceWritesOneFilePerPositionUnlessTheSeriesIsCurrent) {
  GrabberFixture f;
  FrameGrabber grabber(kGrabberSeries);
  ASSERT_TRUE(openRunGrabber(f.app->options, f.app->input, grabber));
  grabberRecord(f.app->input.GrabberRecords, kGrabberFrame).CachedFrameIndex = 20;
  const SeriesRequest newSeries{20, 3, 0};
  // Position k takes frame 20 - k, so the series runs backwards from frame 20 into it0.bmp,
  // it1.bmp and it2.bmp.
  for (int k = 0; k < 3; ++k)
    ASSERT_TRUE(grabSeriesFrame(grabber, f.app->input.GrabberRecords, f.app->input.WorkDir, 20 - k,
                                k, newSeries));
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(cv::norm(f.output(kGrabberSeries, k), frameInOrder(f.clip, 20 - k), cv::NORM_INF), 0)
        << "it" << k << ".bmp";
  f.dir.touch("it0.bmp", "kept");
  // A request with series (20,3,3) returns false and leaves it0.bmp as written.
  EXPECT_FALSE(grabSeriesFrame(grabber, f.app->input.GrabberRecords, f.app->input.WorkDir, 20, 0,
                               {20, 3, 3}));
  EXPECT_EQ(f.dir.read("it0.bmp"), "kept");
}

}  // namespace
}  // namespace zv
