// The properties of an input: the frame count is the number of frames that
// decode, also when the container announces more.
#include "media/video_properties.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <opencv2/videoio.hpp>

#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

int framesThatDecode(const std::string& path) {
  cv::VideoCapture capture(path);
  cv::Mat frame;
  int n = 0;
  while (capture.read(frame)) ++n;
  return n;
}

TEST(VideoProperties, TheFrameCountIsWhatDecodesWhenTheContainerAnnouncesMore) {
  test::TempDir dir;
  test::ClipSpec spec;
  spec.frames = 40;
  const std::string whole = test::writeNumberedClip(dir.file("whole.avi"), spec.frames, {160, 120});
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(readVideoProperties(whole).frameCount, 40) << "a sound container keeps its count";

  // The same file cut in its second half: the header still says 40 frames.
  const std::string cut = dir.file("cut.avi");
  std::filesystem::copy_file(whole, cut);
  std::filesystem::resize_file(cut, std::filesystem::file_size(whole) * 6 / 10);
  cv::VideoCapture capture(cut);
  ASSERT_TRUE(capture.isOpened());
  const int announced = static_cast<int>(capture.get(cv::CAP_PROP_FRAME_COUNT));
  const int decoded = framesThatDecode(cut);
  ASSERT_GT(decoded, 0);
  ASSERT_LT(decoded, announced) << "the fixture must announce more frames than decode";
  EXPECT_EQ(readVideoProperties(cut).frameCount, decoded);
  EXPECT_EQ(decodableFrameCount(cut, announced), decoded);
  EXPECT_EQ(decodableFrameCount(cut, 0), 0) << "no count to check";
}

}  // namespace
}  // namespace zv
