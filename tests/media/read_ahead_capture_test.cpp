#include "media/read_ahead_capture.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"

namespace zv {
namespace {

// Every frame in order and unchanged, whatever the caller keeps of the
// earlier ones, for a reader that runs ahead by one frame and by several.
TEST(ReadAheadCapture, GivesTheFramesOfAPlainCaptureInOrder) {
  test::TempDir dir;
  test::ClipSpec spec;
  spec.frames = 30;
  const test::Clip clip = test::writeSyntheticClip(dir.file("walk.avi"), spec);
  ASSERT_FALSE(clip.path.empty());
  const std::vector<cv::Mat> expected = test::readVideo(clip.path);
  ASSERT_EQ(expected.size(), 30u);
  for (int depth : {1, 4}) {
    SCOPED_TRACE(depth);
    ReadAheadCapture capture(depth);
    ASSERT_TRUE(capture.open(clip.path));
    std::vector<cv::Mat> got;
    cv::Mat frame;
    while (capture.read(frame)) got.push_back(frame);  // kept without a copy
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(cv::norm(got[k], expected[k], cv::NORM_INF), 0.0) << "frame " << k;
    EXPECT_FALSE(capture.read(frame)) << "the end stays the end";
  }
}

// A missing file does not open; a reader left in the middle of the video, or
// opened again on another, stops its thread and reads the new video.
TEST(ReadAheadCapture, MissingFileAndEndingEarly) {
  test::TempDir dir;
  ReadAheadCapture missing;
  EXPECT_FALSE(missing.open(dir.file("none.avi")));
  cv::Mat frame;
  EXPECT_FALSE(missing.read(frame));

  test::ClipSpec spec;
  spec.frames = 12;
  const test::Clip clip = test::writeSyntheticClip(dir.file("walk.avi"), spec);
  ASSERT_FALSE(clip.path.empty());
  ReadAheadCapture capture(2);
  ASSERT_TRUE(capture.open(clip.path));
  ASSERT_TRUE(capture.read(frame));
  ASSERT_TRUE(capture.open(clip.path));  // again from the start
  int frames = 0;
  while (capture.read(frame)) ++frames;
  EXPECT_EQ(frames, 12);
  ReadAheadCapture leftEarly(3);
  ASSERT_TRUE(leftEarly.open(clip.path));
  ASSERT_TRUE(leftEarly.read(frame));
}  // leftEarly's reader is stopped here, waiting on a full queue

}  // namespace
}  // namespace zv
