// The finished video of a plan on synthetic clips: which record each frame gets,
// the overlay's place, key and opacity before compression (through a sink that
// keeps the frames), and bad input through the real writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <set>

#include "engine/finished_video_output.h"
#include "stages/window_observer.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Keeps every frame as it was handed over, before any compression.
class KeepingSink : public VideoSink {
 public:
  // Records what it was opened with and always accepts.
  bool open(const std::string& path, double fps, cv::Size size) override {
    openedPath = path;
    this->fps = fps;
    this->size = size;
    return true;
  }
  bool write(const cv::Mat& frame) override {
    // Cloned so later changes to the caller's matrix cannot alter the kept frame.
    frames.push_back(frame.clone());
    return true;
  }
  void close() override { closed = true; }

  std::string openedPath;
  double fps = 0;
  cv::Size size;
  std::vector<cv::Mat> frames;
  bool closed = false;
};

// A position file with the records 0 .. values.size() - 1.
void writeRecords(const test::TempDir& dir, const std::string& name,
                  const std::vector<int>& values) {
  // The two header lines come first; the cases below treat a file with only record lines as
  // missing.
  std::string text = "type int\ndefault 0\n";
  for (size_t k = 0; k < values.size(); ++k)
    text += std::to_string(k) + " " + std::to_string(values[k]) + "\n";
  dir.touch(name, text);
}

std::vector<cv::Mat> decodeAll(const std::string& path) {
  std::vector<cv::Mat> frames;
  cv::VideoCapture capture(path);
  cv::Mat frame;
  while (capture.read(frame)) frames.push_back(frame.clone());
  return frames;
}

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  // Lists only the folder's own entries, by file name, without going into subfolders.
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

class FinishedVideoStage : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ClipSpec spec;
    spec.frames = kFrames;
    // The object's centre moves 3 pixels right and 2 up each frame.
    spec.centre = [](int k) { return cv::Point2d(100 + 3 * k, 120 - 2 * k); };
    clip = test::writeSyntheticClip(clipDir.file("clip.avi"), spec);
    ASSERT_FALSE(clip.path.empty());
    // The source frames are decoded the same way the renderer reads the clip, so exact comparisons
    // hold.
    source = decodeAll(clip.path);
    ASSERT_EQ(source.size(), static_cast<size_t>(kFrames));
    // Record files and the result go into a folder of their own, apart from the clip.
    plan.input.workDir = work.path();
    plan.input.videoPath = clip.path;
    plan.input.frameCount = kFrames;
    plan.input.frameRate = 25.0;
  }

  static constexpr int kFrames = 10;
  test::TempDir clipDir, work;
  test::Clip clip;
  std::vector<cv::Mat> source;
  RunPlan plan;
  ScriptedWindows windows;

  // The finished video as the interactive program renders it, each frame
  // shown with its progress in "writing avi".
  int render(VideoSink& sink) {
    WindowObserver observer(windows);
    return writeFinishedVideo(plan, observer, sink);
  }
  // Without a sink the real writer is used, and the result is a file in workDir.
  int render() {
    WindowObserver observer(windows);
    return writeFinishedVideo(plan, observer);
  }
};

TEST_F(FinishedVideoStage, FrameKIsShiftedByRecordKAtTheInputsRateAndCount) {
  std::vector<int> xs, ys;
  // Eleven records, one more than the clip's frames: record k shifts frame k by k + 1 right and k
  // up.
  for (int k = 0; k <= kFrames; ++k) {
    xs.push_back(k + 1);
    ys.push_back(-k);
  }
  writeRecords(work, "x.txt", xs);
  writeRecords(work, "y.txt", ys);
  KeepingSink sink;
  EXPECT_EQ(render(sink), kFrames);
  // The result is named result_zv.avi in the work folder and keeps the input's rate and 320 x 240
  // size.
  EXPECT_EQ(sink.openedPath, work.path() + "/result_zv.avi");
  EXPECT_EQ(sink.fps, 25.0);
  EXPECT_EQ(sink.size, cv::Size(320, 240));
  EXPECT_TRUE(sink.closed);
  ASSERT_EQ(sink.frames.size(), static_cast<size_t>(kFrames));
  for (int k = 0; k < kFrames; ++k) {
    const cv::Mat& out = sink.frames[k];
    // For k = 2 the shift is (3, -2): the shown part is (3, 0, 317 x 238), taken from the source
    // at (0, 2).
    const cv::Rect shown(k + 1, 0, 320 - k - 1, 240 - k);
    EXPECT_EQ(cv::norm(out(shown), source[k](shown - cv::Point(k + 1, -k)), cv::NORM_INF), 0)
        << "frame " << k;
    // Everything outside the shown part must be black.
    cv::Mat uncovered = out.clone();
    uncovered(shown).setTo(cv::Scalar::all(0));
    EXPECT_EQ(cv::countNonZero(uncovered.reshape(1)), 0) << "frame " << k;
  }
  // One progress show per frame, and the window is closed afterwards.
  EXPECT_EQ(windows.showCount("writing avi"), kFrames);
  EXPECT_FALSE(windows.isOpen("writing avi"));
}

// An overlay whose frame of 3 pixels is in the key colour green and whose
// inside is a textured picture.
cv::Mat keyedPicture() {
  cv::Mat picture = test::texture({30, 20}, 99);
  cv::rectangle(picture, cv::Rect(0, 0, 30, 20), cv::Scalar(0, 255, 0), 3);
  return picture;
}

TEST_F(FinishedVideoStage, OverlayVisiblePixelsFollowTheObjectKeyedOnesNeverShowAtHalfOpacity) {
  const cv::Mat picture = keyedPicture();
  ASSERT_TRUE(cv::imwrite(clipDir.file("logo.png"), picture));
  // The overlay's corner 15 left of and 10 above the object's centre.
  std::vector<cv::Point> corners;
  std::vector<int> xs, ys;
  for (int k = 0; k <= kFrames; ++k) {
    // clip.centres has one entry per frame, so the eleventh record reuses the last frame's centre.
    const cv::Point2d c = clip.centres[std::min(k, kFrames - 1)];
    // The corner lies 15 left of and 10 above the truncated centre, so the 30 x 20 overlay is
    // centred on the object.
    corners.emplace_back(static_cast<int>(c.x) - 15, static_cast<int>(c.y) - 10);
    xs.push_back(corners.back().x);
    ys.push_back(corners.back().y);
  }
  writeRecords(work, "x.txt", xs);
  writeRecords(work, "y.txt", ys);
  plan.overlay.on = true;
  plan.overlay.imagePath = clipDir.file("logo.png");
  // The key's green is 255 with a tolerance of 8, and the test expects the (0, 255, 0) border
  // drawn by keyedPicture to count as key.
  plan.overlay.keyGreen = 255;
  plan.overlay.keyTolerance = 8;
  plan.overlay.opacityPercent = 50;
  KeepingSink sink;
  ASSERT_EQ(render(sink), kFrames);
  for (int k = 0; k < kFrames; ++k) {
    int visible = 0, keyed = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        const cv::Vec3b out = sink.frames[k].at<cv::Vec3b>(y, x);
        const cv::Vec3b in = source[k].at<cv::Vec3b>(y, x);
        const cv::Point p = cv::Point(x, y) - corners[k];
        const bool inside = p.x >= 0 && p.x < 30 && p.y >= 0 && p.y < 20;
        // The 3-pixel border is the keyed part.
        const bool isKey = inside && (p.x < 3 || p.x >= 27 || p.y < 3 || p.y >= 17);
        if (!inside || isKey) {
          ASSERT_EQ(out, in) << "frame " << k << " at " << x << "," << y;
          keyed += isKey;
          continue;
        }
        const cv::Vec3b over = picture.at<cv::Vec3b>(p.y, p.x);
        for (int c = 0; c < 3; ++c)
          ASSERT_NEAR(out[c], (in[c] + over[c]) / 2.0, 1.0)
              << "frame " << k << " at " << x << "," << y;
        ++visible;
      }
    // The 24 x 14 = 336 inner pixels show and the other 600 - 336 = 264 pixels are keyed; this
    // assumes the overlay stays inside the frame on every frame.
    EXPECT_EQ(visible, 24 * 14) << "frame " << k;
    EXPECT_EQ(keyed, 30 * 20 - 24 * 14) << "frame " << k;
  }
}

TEST_F(FinishedVideoStage, OverlayTakesItsSizeOfEveryFrameFromRexAndRey) {
  ASSERT_TRUE(
      cv::imwrite(clipDir.file("blue.png"), cv::Mat(16, 24, CV_8UC3, cv::Scalar(255, 0, 0))));
  std::vector<int> xs, ys, widths, heights;
  for (int k = 0; k <= kFrames; ++k) {
    xs.push_back(40 + k);
    ys.push_back(30);
    widths.push_back(24 + 4 * k);
    heights.push_back(16 + 2 * k);
  }
  for (const auto& [name, values] : {std::pair{"x.txt", xs}, std::pair{"y.txt", ys},
                                     std::pair{"rex.txt", widths}, std::pair{"rey.txt", heights}})
    writeRecords(work, name, values);
  plan.overlay.on = true;
  // kScale lets the overlay take its size from rex.txt and rey.txt.
  plan.tracker.zoomSearch = ZoomSearch::kScale;
  plan.overlay.imagePath = clipDir.file("blue.png");
  // A black key never matches the blue picture, and at 100 percent opacity its pixels replace the
  // source exactly.
  plan.overlay.keyRed = plan.overlay.keyGreen = plan.overlay.keyBlue = 0;
  plan.overlay.opacityPercent = 100;
  KeepingSink sink;
  ASSERT_EQ(render(sink), kFrames);
  for (int k = 0; k < kFrames; ++k) {
    cv::Mat difference;
    cv::absdiff(sink.frames[k], source[k], difference);
    std::vector<cv::Mat> channels;
    cv::split(difference, channels);
    const cv::Mat changed = channels[0] | channels[1] | channels[2];
    // For k = 2 the overlay covers (42, 30) with size 32 x 20.
    const cv::Rect expected(40 + k, 30, 24 + 4 * k, 16 + 2 * k);
    // The changed pixels bound exactly the scaled overlay, so nothing outside it is touched.
    EXPECT_EQ(cv::boundingRect(changed), expected) << "frame " << k;
    const cv::Mat blue(expected.size(), CV_8UC3, cv::Scalar(255, 0, 0));
    EXPECT_EQ(cv::norm(sink.frames[k](expected), blue, cv::NORM_INF), 0) << "frame " << k;
  }
}

struct BadInputCase {
  const char* name;
  int frameCount;          // what the capture reported
  int xRecords, yRecords;  // -1: no file; -2: a file without the header
  bool overlayMissing;
  // How many frames render() should report.
  int written;
  // Text the console output must contain.
  const char* said;
};

TEST_F(FinishedVideoStage, BadInputIsSaidAndWhatCanBeRenderedIs) {
  // A short y.txt renders its 6 frames; a video reported as 14 frames but holding 10 renders those
  // 10.
  const std::vector<BadInputCase> cases = {
      {"no x.txt", kFrames, -1, kFrames + 1, false, 0, "x.txt is missing"},
      {"y.txt without its header", kFrames, kFrames + 1, -2, false, 0, "y.txt is missing"},
      {"short y.txt", kFrames, kFrames + 1, 6, false, 6, "y.txt has records for 6 of the 10"},
      {"the video ends early", kFrames + 4, kFrames + 5, kFrames + 5, false, kFrames,
       "the video ended after 10 of its 14 frames"},
      {"unreadable overlay", kFrames, kFrames + 1, kFrames + 1, true, 0,
       "cannot be read; no video is rendered"},
  };
  for (const BadInputCase& c : cases) {
    // Each case gets a fresh folder, so no file is left from the case before.
    test::TempDir dir;
    plan.input.workDir = dir.path();
    plan.input.frameCount = c.frameCount;
    // The overlay is on only in the unreadable-overlay case, and its image file is never written.
    plan.overlay.on = c.overlayMissing;
    plan.overlay.imagePath = dir.file("missing.png");
    for (const auto& [name, count] :
         {std::pair{"x.txt", c.xRecords}, std::pair{"y.txt", c.yRecords}}) {
      // A full set is kFrames + 1 records, each of value 2.
      if (count >= 0) writeRecords(dir, name, std::vector<int>(count, 2));
      // Record lines without the header lines, which the renderer must treat as a missing file.
      if (count == -2) dir.touch(name, "0 2\n1 2\n");
    }
    // The folder's contents before rendering, to prove render() adds only result_zv.avi and only
    // when frames were written.
    const std::set<std::string> before = filesIn(dir.path());
    testing::internal::CaptureStdout();
    const int written = render();
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(written, c.written) << c.name;
    EXPECT_NE(console.find(c.said), std::string::npos) << c.name << ": " << console;
    std::set<std::string> expected = before;
    if (c.written > 0) expected.insert("result_zv.avi");
    EXPECT_EQ(filesIn(dir.path()), expected) << c.name;
    if (c.written > 0) {
      EXPECT_EQ(decodeAll(dir.file("result_zv.avi")).size(), size_t(c.written)) << c.name;
    }
  }
}

}  // namespace
}  // namespace zv
