/*
 * Tests FrameReader's random access: read(index, frame) must give the same pixels as decoding the
 * video in order up to that index and report the index it delivered. Frames are compared through a
 * 64-bit hash of their bytes. Clips come from a Motion-JPEG writer, an H.264 writer and OpenCV
 * sample files that may be absent. An index past the last decodable frame yields that last frame,
 * and a non-video file or an unopened reader yields no frame.
 */
#include "media/frame_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <vector>

#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

uint64_t frameHash(const cv::Mat& frame) {
  // FNV-1a over the pixel bytes: each byte is XORed in and then multiplied, so a change in any
  // byte changes the hash in all but rare cases.
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < frame.rows; ++y) {
    const uchar* row = frame.ptr(y);
    // Only cols * elemSize bytes of each row are hashed, so any padding between rows is ignored.
    for (size_t i = 0; i < frame.cols * frame.elemSize(); ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}

// The frames as reading the video from its start gives them.
std::vector<uint64_t> hashesInOrder(const std::string& path) {
  std::vector<uint64_t> hashes;
  cv::VideoCapture capture(path);
  cv::Mat frame;
  while (capture.read(frame)) hashes.push_back(frameHash(frame));
  return hashes;
}

// An H.264 clip with moving texture, so that the coder predicts across frames.
std::string writeH264Clip(const std::string& path, int frames) {
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('a', 'v', 'c', '1'), 25.0, {160, 120});
  // An empty path means the H.264 writer could not open, and the test then reports the clip as
  // unavailable.
  if (!writer.isOpened()) return "";
  const cv::Mat background = test::texture({480, 120}, 3);
  for (int k = 0; k < frames; ++k) {
    // A 160-wide window slides one pixel per frame across the 480-wide texture and reaches at most
    // x 319+160 = 479. The drawn number keeps frames apart even where the texture repeats.
    cv::Mat frame = background(cv::Rect(k % 320, 0, 160, 120)).clone();
    cv::putText(frame, std::to_string(k), {5, 60}, cv::FONT_HERSHEY_SIMPLEX, 1.0,
                cv::Scalar::all(255), 2);
    writer.write(frame);
  }
  return path;
}

// Requests that jump forwards, backwards, step by one and land on both ends.
std::vector<int> requestPattern(int n) {
  // Fixed indices up to 75 need clips of more than 100 frames, which the test asserts. Requests go
  // up to n - 1 and back to n / 2, 3 and 0, step by one from 0 to 2 and from 40 to 41, and end on
  // both ends.
  return {0, 1, 2, 10, 40, 41, 75, n - 1, n / 2, 3, n - 2, 5, 0, n / 3, n / 3 + 20, n - 1, 1};
}

struct ClipCase {
  std::string name;
  std::function<std::string(const test::TempDir&)> make;
};

std::string sample(const char* name) {
  const std::string path = std::string(ZV_OPENCV_SAMPLES) + "/" + name;
  // Returns an empty string when the sample is not under ZV_OPENCV_SAMPLES, and the test records a
  // failure for that clip.
  return std::filesystem::exists(path) ? path : "";
}

TEST(FrameReader, FrameKIsTheKthFrameReadInOrderAfterForwardAndBackwardSeeks) {
  const std::vector<ClipCase> clips{
      {"Motion-JPEG AVI", [](auto& d) { return test::writeNumberedClip(d.file("n.avi"), 120); }},
      {"H.264 MP4", [](auto& d) { return writeH264Clip(d.file("h.mp4"), 150); }},
      {"vtest.avi (MPEG-4)", [](auto&) { return sample("vtest.avi"); }},
      {"Megamind.avi (MPEG-4 XviD)", [](auto&) { return sample("Megamind.avi"); }},
  };
  test::TempDir dir;
  for (const ClipCase& clip : clips) {
    SCOPED_TRACE(clip.name);
    const std::string path = clip.make(dir);
    if (path.empty()) {
      ADD_FAILURE() << "clip not available";
      continue;
    }
    const std::vector<uint64_t> expected = hashesInOrder(path);
    ASSERT_GT(expected.size(), 100u);
    FrameReader reader;
    ASSERT_TRUE(reader.open(path));
    for (int index : requestPattern(static_cast<int>(expected.size()))) {
      cv::Mat frame;
      const FrameReadResult r = reader.read(index, frame);
      ASSERT_TRUE(r.ok) << "frame " << index;
      EXPECT_EQ(r.deliveredIndex, index);
      EXPECT_EQ(frameHash(frame), expected[index]) << "frame " << index;
    }
  }
}

// tree.avi announces 444 frames but only the first ones decode: an index past
// the end gives the last frame that exists, and the reader still seeks after it.
TEST(FrameReader, AnIndexPastTheLastFrameGivesTheLastFrameThatExists) {
  test::TempDir dir;
  const std::string numbered = test::writeNumberedClip(dir.file("n.avi"), 30);
  for (const std::string& path : {numbered, sample("tree.avi")}) {
    SCOPED_TRACE(path);
    ASSERT_FALSE(path.empty());
    const std::vector<uint64_t> expected = hashesInOrder(path);
    const int last = static_cast<int>(expected.size()) - 1;
    FrameReader reader;
    ASSERT_TRUE(reader.open(path));
    // last + 1 and last + 100 are clamped to last, as 443 is for a clip with fewer frames. Reading
    // 5 afterwards checks that the reader still seeks backwards after a read past the end.
    for (int index : {last + 1, 443, 5, last + 100, last}) {
      cv::Mat frame;
      const FrameReadResult r = reader.read(index, frame);
      ASSERT_TRUE(r.ok) << "frame " << index;
      const int want = std::min(index, last);
      EXPECT_EQ(r.deliveredIndex, want);
      EXPECT_EQ(frameHash(frame), expected[want]) << "frame " << index;
    }
  }
}

TEST(FrameReader, AFileThatIsNoVideoGivesNoFrame) {
  test::TempDir dir;
  dir.touch("not_a_video.avi", "RIFF but nothing else");
  FrameReader reader;
  cv::Mat frame;
  // The file may or may not open; if it does, reading frame 0 must still fail.
  if (reader.open(dir.file("not_a_video.avi"))) {
    EXPECT_FALSE(reader.read(0, frame).ok);
  }
  // A reader that was never opened gives no frame.
  EXPECT_FALSE(FrameReader().read(0, frame).ok);
}

}  // namespace
}  // namespace zv
