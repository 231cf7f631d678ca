// The sinks every video of a run is written through, checked as players see
// the files (ffprobe): a Motion-JPEG AVI that goes past its part limit keeps
// every frame, one that reaches its file limit fails without an exception and
// plays up to the last frame written; an MP4 holds one H.264 picture per
// frame at the frame's time and the clip's audio over the same span.
#include "media/video_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <opencv2/core.hpp>

#include "media/mp4_video_sink.h"
#include "support/media_probe.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"

namespace zv {
namespace {

// Noise compresses badly: about 100 KB per Motion-JPEG frame of 320 x 240.
cv::Mat noiseFrame(int k) {
  // Each frame is 320 x 240 pixels with three channels, which is the size both AVI tests open
  // their sinks with.
  cv::Mat frame(240, 320, CV_8UC3);
  // Seeding the shared generator with 1234 + k makes frame k the same on every call, so a test can
  // rebuild the frame it expects.
  cv::theRNG().state = 1234 + k;
  // The upper bound is exclusive, so 256 yields every value from 0 to 255.
  cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(256));
  return frame;
}

int countOf(const std::string& path, const std::string& word) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  int n = 0;
  // The search restarts one byte after each hit, so overlapping occurrences are counted too.
  for (size_t at = bytes.find(word); at != std::string::npos; at = bytes.find(word, at + 1)) ++n;
  return n;
}

TEST(AviVideoSink, GoesOnPastItsPartLimitAndKeepsEveryFrame) {
  test::TempDir dir;
  const std::string path = dir.file("long.avi");
  constexpr int kFrames = 40;
  {
    AviVideoSink sink;
    // The part limit is 1 MiB (1 << 20 bytes), against about 4 MB for 40 noise frames of some 100
    // KB each.
    sink.setSizeLimits(1 << 20, kAviNoFileLimit);
    ASSERT_TRUE(sink.open(path, 25.0, {320, 240}));
    for (int k = 0; k < kFrames; ++k) ASSERT_TRUE(sink.write(noiseFrame(k))) << "frame " << k;
    sink.close();
    EXPECT_TRUE(sink.good());
  }
  // AVIX is the RIFF form of the extension parts that follow the first AVI part, so a file of
  // about 4 MB in 1 MiB parts needs at least two.
  EXPECT_GE(countOf(path, "AVIX"), 2) << "the frames need further RIFF parts";
  const test::ProbedFile probed = test::probeFile(path);
  EXPECT_EQ(probed.video.frames, kFrames);
  const std::vector<cv::Mat> frames = test::readVideo(path);
  ASSERT_EQ(static_cast<int>(frames.size()), kFrames);
  const cv::Mat& last = frames[kFrames - 1];
  // JPEG is lossy, so frame 39 cannot be compared exactly. Instead its L1 distance to the decoded
  // last frame must stay below 80 % of the distance to frame 38.
  EXPECT_LT(cv::norm(last, noiseFrame(kFrames - 1), cv::NORM_L1),
            0.8 * cv::norm(last, noiseFrame(kFrames - 2), cv::NORM_L1))
      << "the last frame is the last one written";
}

TEST(AviVideoSink, AtItsFileLimitFailsWithoutAnExceptionAndPlaysUpToThere) {
  test::TempDir dir;
  const std::string path = dir.file("full.avi");
  AviVideoSink sink;
  // With a 2 MiB file limit and about 100 KB per frame, roughly twenty frames fit, which lies well
  // inside the bounds of 5 and 100 checked below.
  sink.setSizeLimits(1 << 20, 2 << 20);
  ASSERT_TRUE(sink.open(path, 25.0, {320, 240}));
  int written = 0;
  // The loop stops at the first refused write; close is inside the block because it must not throw
  // either.
  EXPECT_NO_THROW({
    while (written < 100 && sink.write(noiseFrame(written))) ++written;
    sink.close();
  });
  EXPECT_FALSE(sink.good());
  EXPECT_GT(written, 5);
  EXPECT_LT(written, 100);
  EXPECT_FALSE(sink.write(noiseFrame(0))) << "a failed sink takes no further frame";
  // The file holds exactly the frames the sink accepted before it failed.
  EXPECT_EQ(test::probeFile(path).video.frames, written);
  EXPECT_EQ(static_cast<int>(test::readVideo(path).size()), written);
}

void expectFrameTimes(const test::ProbedStream& video, int frames, double fps) {
  ASSERT_EQ(video.frames, frames);
  for (int k = 0; k < frames; ++k)
    EXPECT_NEAR(video.times[k] - video.times[0], k / fps, 1e-3) << "frame " << k;
}

TEST(Mp4VideoSink, OneH264PicturePerFrameAtItsTimeWithTheClipsAudio) {
  test::TempDir dir;
  constexpr int kFrames = 50;
  struct Case {
    const char* name;
    double fps;
    cv::Size size;
    const char* audio;  // of the clip; "" none
  };
  const Case cases[] = {
      {"25 fps with AAC", 25.0, {160, 120}, "aac"},
      {"29.97 fps, odd sides, no audio", 30000.0 / 1001.0, {161, 121}, ""},
      {"a camera's AVI with PCM, encoded to AAC", 25.0, {160, 120}, "pcm_s16le"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool pcm = std::string(c.audio) == "pcm_s16le";
    // The PCM case reads its source from an AVI. Every case writes the same out.mp4, replacing the
    // previous one.
    const std::string clip = dir.file(pcm ? "tone.avi" : "tone.mp4"), out = dir.file("out.mp4");
    ASSERT_TRUE(test::writeToneClip(clip, kFrames, c.fps, c.size.width, c.size.height, c.audio));
    Mp4VideoSink sink({clip});
    ASSERT_TRUE(sink.open(out, c.fps, c.size));
    cv::Mat frame(c.size, CV_8UC3);
    for (int k = 0; k < kFrames; ++k) {
      // Channel 2, red in OpenCV's BGR order, falls by 3 per frame, so frame 49 has 200 - 147 =
      // 53.
      frame.setTo(cv::Scalar(5 * k, 100, 200 - 3 * k));
      ASSERT_TRUE(sink.write(frame)) << "frame " << k;
    }
    sink.close();
    EXPECT_TRUE(sink.good());
    const test::ProbedFile probed = test::probeFile(out);
    EXPECT_EQ(probed.video.codec, "h264");
    expectFrameTimes(probed.video, kFrames, c.fps);
    const std::vector<cv::Mat> decoded = test::readVideo(out);
    ASSERT_EQ(static_cast<int>(decoded.size()), kFrames);
    // An odd width of 161 decodes as 162, while 160 stays 160.
    EXPECT_EQ(decoded[0].cols, c.size.width + (c.size.width & 1));
    EXPECT_NEAR(decoded[kFrames - 1].at<cv::Vec3b>(10, 10)[2], 200 - 3 * (kFrames - 1), 4);
    // An empty audio string means the clip has no sound, and the output must have none either.
    EXPECT_EQ(probed.audio.present, *c.audio != 0);
    if (*c.audio) {
      EXPECT_EQ(probed.audio.codec, "aac");
      const test::ProbedStream source = test::probeFile(clip).audio;
      // The tolerance is looser when PCM has to be encoded to AAC than when AAC is carried over.
      EXPECT_NEAR(probed.audio.duration, source.duration, pcm ? 0.05 : 0.03);
    }
  }
}

TEST(Mp4VideoSink, AnUnwritablePlaceOrAFrameOfAnotherSizeIsRefused) {
  test::TempDir dir;
  // With an empty list of clips, the sink has no audio source.
  Mp4VideoSink nowhere({});
  EXPECT_FALSE(nowhere.open(dir.file("no/such/folder/out.mp4"), 25.0, {64, 48}));
  // After a failed open, a write is refused instead of being attempted.
  EXPECT_FALSE(nowhere.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(0))));
  Mp4VideoSink sink({});
  ASSERT_TRUE(sink.open(dir.file("out.mp4"), 25.0, {64, 48}));
  // A frame with 40 rows against the opened 48 is refused, but the sink stays usable: the next
  // frame of the right size is accepted, and it is the only one in the file.
  EXPECT_FALSE(sink.write(cv::Mat(40, 64, CV_8UC3, cv::Scalar::all(0))));
  EXPECT_TRUE(sink.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(0))));
  sink.close();
  EXPECT_EQ(test::probeFile(dir.file("out.mp4")).video.frames, 1);
}

TEST(VideoFileName, OnlyTheVideosOfTheRunChangeTheirEnding) {
  // Only a name ending in ".avi" changes its ending. A bare "avi" and other endings stay as they
  // are.
  EXPECT_EQ(videoFileName("mosaik.avi", VideoFormat::kAvi), "mosaik.avi");
  EXPECT_EQ(videoFileName("mosaik.avi", VideoFormat::kMp4), "mosaik.mp4");
  EXPECT_EQ(videoFileName("x.txt", VideoFormat::kMp4), "x.txt");
  EXPECT_EQ(videoFileName("avi", VideoFormat::kMp4), "avi");
}

}  // namespace
}  // namespace zv
