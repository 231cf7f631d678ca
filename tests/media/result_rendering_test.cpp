#include "media/result_rendering.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "engine/result_video.h"
#include "platform/scripted_platform.h"
#include "stages/result_writers.h"
#include "stages/stage_observer.h"
#include "support/avi_file_reader.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

constexpr int kUncompressedChoice = 0;
constexpr int kMotionJpegChoice = 1;
constexpr int kCodecMjpg = 0;

// The numbered frames a threshold run leaves: grey masks with a moving block.
void writeMaskFrames(const test::TempDir& dir, int count, cv::Size size) {
  for (int k = 0; k < count; ++k) {
    cv::Mat mask(size, CV_8UC1, cv::Scalar(0));
    cv::rectangle(mask, cv::Rect(4 + 3 * k, 10, 20, 16), cv::Scalar(255), cv::FILLED);
    cv::imwrite(resultFramePath(dir.path(), k), mask);
  }
}

int framesIn(const std::string& path) {
  cv::VideoCapture capture(path);
  int n = 0;
  cv::Mat frame;
  while (capture.read(frame)) ++n;
  return n;
}

struct RenderFixture : testing::Test {
  test::TempDir dir;
  RunPlan plan;
  RunTrack track;
  ScriptedWindows windows;
  ScriptedPlatform platform;

  void SetUp() override {
    plan.input.workDir = dir.path();
    plan.input.frameRate = 25.0;
    plan.input.frameWidth = 96.0f;
    plan.input.frameHeight = 64.0f;
  }
  std::string output() const { return dir.file("thresh.avi"); }

  // The result video as the interactive program writes it: the user is asked
  // to wait and chooses the writer, and watches the progress in "writing avi".
  ResultVideoCounts render() {
    StageObserver observer(windows, platform);
    return writeResultVideo(plan, track, observer);
  }
};

TEST(ResultOutputSize, FrameSizeOrClickedAreaWithOddSidesRaised) {
  struct Case {
    ClickRectangle rect;
    cv::Size frame, expected;
    bool raised;
  };
  const Case cases[] = {
      {{-1, -1, -1, -1}, {321, 240}, {321, 240}, false},  // odd frame width stays
      {{10, 20, 110, 80}, {320, 240}, {100, 60}, false},
      {{10, 20, 111, 80}, {320, 240}, {102, 60}, true},
      {{10, 20, 110, 81}, {320, 240}, {100, 62}, true},
      {{0, 0, 7, 7}, {320, 240}, {8, 8}, true},
  };
  for (const Case& c : cases) {
    const ResultOutputSize out = resultOutputSize(c.rect, c.frame.width, c.frame.height);
    EXPECT_EQ(out.size, c.expected);
    EXPECT_EQ(out.raised, c.raised);
  }
}

// Which writer, what the user answers, and what thresh.avi then holds.
struct WriterCase {
  std::string name;
  bool ownAviWriter;
  int answer;  // of the choice dialog; -1 cancels
  int frames;  // in thresh.avi; -1: no file
  std::string codec;
  int notWritten;  // frames reported as not written
};

void PrintTo(const WriterCase& c, std::ostream* os) {
  *os << c.name;
}

class RenderWithWriter : public RenderFixture, public testing::WithParamInterface<WriterCase> {};

TEST_P(RenderWithWriter, JoinsEveryFrameAndShowsProgress) {
  const WriterCase& c = GetParam();
  writeMaskFrames(dir, 6, {96, 64});
  track.resultFrameCount = 6;
  plan.output.ownAviWriter = c.ownAviWriter;
  platform.queueChoice(c.answer);
  testing::internal::CaptureStdout();
  const ResultVideoCounts counts = render();
  const std::string console = testing::internal::GetCapturedStdout();

  // A frame that does not go in is counted and has its console line.
  EXPECT_EQ(counts.notWritten, c.notWritten);
  EXPECT_EQ(counts.written, 6 - c.notWritten);
  EXPECT_EQ(counts.unreadable, 0);
  if (c.notWritten > 0) {
    EXPECT_NE(console.find("frame " + resultFramePath(dir.path(), 5) +
                           " could not be written into " + output()),
              std::string::npos);
    EXPECT_NE(console.find("6 of 6 frames are missing"), std::string::npos);
  } else {
    EXPECT_EQ(console, "");
  }
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Please wait!");
  EXPECT_EQ(platform.messages[0].text,
            "Please wait while AVI is created. Click OK to start rendering");
  EXPECT_EQ(platform.choices.size(), 1u);          // asked once, whatever the answer
  EXPECT_EQ(windows.showCount("writing avi"), 6);  // the loop runs through all frames
  EXPECT_FALSE(windows.isOpen("writing avi"));
  if (c.frames < 0) {
    EXPECT_FALSE(std::filesystem::exists(output()));
    return;
  }
  EXPECT_EQ(framesIn(output()), c.frames);
  EXPECT_EQ(cv::VideoCapture(output()).get(cv::CAP_PROP_FRAME_WIDTH), 96);
  if (!c.codec.empty()) {
    EXPECT_EQ(test::ffprobeSummary(output()),
              c.codec + ",96,64,25/1," + std::to_string(c.frames) + "|");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, RenderWithWriter,
    testing::Values(WriterCase{"AviMotionJpeg", true, kMotionJpegChoice, 6, "mjpeg", 0},
                    WriterCase{"AviUncompressed", true, kUncompressedChoice, 6, "rawvideo", 0},
                    WriterCase{"AviCancelled", true, -1, 0, "", 6},
                    WriterCase{"VideoWriterMjpg", false, kCodecMjpg, 6, "mjpeg", 0},
                    WriterCase{"VideoWriterCancelled", false, -1, -1, "", 6}),
    [](const testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

// With Motion-JPEG the numbered files go into the video byte for byte, and
// the progress text is only on the picture shown, not in the video.
TEST_F(RenderFixture, MotionJpegTakesTheFilesAsTheyAre) {
  writeMaskFrames(dir, 4, {96, 64});
  track.resultFrameCount = 4;
  plan.output.ownAviWriter = true;
  platform.queueChoice(kMotionJpegChoice);
  render();

  const test::ParsedAvi avi = test::parseAviFile(output());
  ASSERT_EQ(avi.frames.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    std::ifstream in(resultFramePath(dir.path(), k), std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(avi.frames[k].data, file) << k;
  }
  cv::Mat expected = cv::imread(resultFramePath(dir.path(), 3), cv::IMREAD_COLOR);
  cv::putText(expected, "3/3 frames saved", {29, 64 - 31}, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0,
              cv::Scalar(0, 0, 0), 1, cv::LINE_AA);
  cv::putText(expected, "3/3 frames saved", {30, 64 - 30}, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0,
              cv::Scalar(255, 255, 255), 1, cv::LINE_AA);
  EXPECT_EQ(cv::norm(windows.lastShown("writing avi"), expected, cv::NORM_INF), 0.0);
  cv::VideoCapture capture(output());
  cv::Mat last;
  for (int k = 0; k < 4; ++k) capture.read(last);
  cv::Mat lower = last(cv::Rect(0, 40, 96, 24)), white;
  cv::inRange(lower, cv::Scalar::all(200), cv::Scalar::all(255), white);
  EXPECT_EQ(cv::countNonZero(white), 0);  // the mask is black there, and no text went in
}

// Uncompressed frames are the numbered pictures to the pixel.
TEST_F(RenderFixture, UncompressedFramesKeepThePixels) {
  for (int k = 0; k < 3; ++k)
    cv::imwrite(resultFramePath(dir.path(), k), test::texture({96, 64}, k));
  track.resultFrameCount = 3;
  plan.output.ownAviWriter = true;
  platform.queueChoice(kUncompressedChoice);
  render();
  cv::VideoCapture capture(output());
  for (int k = 0; k < 3; ++k) {
    cv::Mat frame;
    ASSERT_TRUE(capture.read(frame));
    const cv::Mat expected = cv::imread(resultFramePath(dir.path(), k), cv::IMREAD_COLOR);
    EXPECT_EQ(cv::norm(frame, expected, cv::NORM_INF), 0.0) << k;
  }
}

TEST_F(RenderFixture, UnreadableFrameIsLeftOutWithOneConsoleLine) {
  writeMaskFrames(dir, 5, {96, 64});
  dir.touch("im2.jpg", "not a picture");
  // A header that declares a picture far larger than the run's frames: the
  // file is not decoded (that would take seconds and gigabytes).
  std::vector<uint8_t> huge;
  cv::imencode(".jpg", cv::Mat(64, 96, CV_8UC3, cv::Scalar::all(90)), huge);
  for (size_t i = 0; i + 8 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 0x2E;  // 12000 x 12000
      huge[i + 6] = huge[i + 8] = 0xE0;
      break;
    }
  dir.touch("im3.jpg", std::string(huge.begin(), huge.end()));
  track.resultFrameCount = 6;  // im5.jpg does not exist
  plan.output.ownAviWriter = true;
  platform.queueChoice(kMotionJpegChoice);
  testing::internal::CaptureStdout();
  render();
  const std::string console = testing::internal::GetCapturedStdout();
  std::string expected;
  for (const char* name : {"im2.jpg", "im3.jpg", "im5.jpg"})
    expected += "result video: frame " + dir.file(name) + " could not be read and is left out\n";
  EXPECT_EQ(console, expected);
  EXPECT_EQ(framesIn(output()), 3);
  EXPECT_EQ(windows.showCount("writing avi"), 3);
}

// An odd side of the clicked area makes every frame be resized and saved
// over its file; frames of another size than the output are fitted too.
TEST_F(RenderFixture, OddClickedAreaResizesAndRewritesTheFrames) {
  plan.object.clicked = {10, 10, 61, 40};  // 51 x 30 -> 52 x 30
  writeMaskFrames(dir, 2, {51, 30});
  cv::imwrite(resultFramePath(dir.path(), 2), cv::Mat(64, 96, CV_8UC3, cv::Scalar(0, 0, 255)));
  track.resultFrameCount = 3;
  plan.output.ownAviWriter = true;
  platform.queueChoice(kMotionJpegChoice);
  render();
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(cv::imread(resultFramePath(dir.path(), k)).size(), cv::Size(52, 30)) << k;
  EXPECT_EQ(test::ffprobeSummary(output()), "mjpeg,52,30,25/1,3|");
}

TEST_F(RenderFixture, NoFramesStillOpensAndClosesTheWriter) {
  track.resultFrameCount = 0;
  plan.output.ownAviWriter = true;
  render();
  EXPECT_TRUE(platform.choices.empty());  // the compression is asked at the first frame
  EXPECT_EQ(windows.showCount("writing avi"), 0);
  const test::ParsedAvi avi = test::parseAviFile(output());
  EXPECT_TRUE(avi.riffValid) << avi.problem;
  EXPECT_TRUE(avi.frames.empty());
}

TEST_F(RenderFixture, GermanAskToStart) {
  plan.output.language = 1;
  plan.output.ownAviWriter = true;
  render();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Bitte warten!");
  EXPECT_EQ(platform.messages[0].text,
            "Bitte warten während AVI erzeugt wird. OK klicken für Start");
}

// Every codec the dialog offers writes an AVI that reads back here.
TEST(VideoWriterCodecs, EachOfferedCodecWritesAReadableAvi) {
  test::TempDir dir;
  for (const VideoWriterCodec& c : videoWriterCodecs()) {
    SCOPED_TRACE(c.fourcc);
    const std::string path = dir.file(std::string("codec_") + c.fourcc + ".avi");
    cv::VideoWriter writer(
        path, cv::VideoWriter::fourcc(c.fourcc[0], c.fourcc[1], c.fourcc[2], c.fourcc[3]), 25.0,
        {96, 64}, true);
    ASSERT_TRUE(writer.isOpened());
    for (int k = 0; k < 3; ++k) writer.write(test::texture({96, 64}, k));
    writer.release();
    EXPECT_EQ(framesIn(path), 3);
  }
  EXPECT_STREQ(videoWriterCodecs()[kCodecMjpg].fourcc, "MJPG");
}

}  // namespace
}  // namespace zv
