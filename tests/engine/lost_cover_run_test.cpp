// A whole run over an object that is hidden behind the background for 15
// frames and comes back: with the covering of a lost object the mosaic video
// hides the object's true place on every frame, and track.csv says which
// frames were lost; switched off, the object's place shows while it is lost.
#include <gtest/gtest.h>

#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "engine/run_engine.h"
#include "media/track_file.h"
#include "support/clip_input.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"

namespace zv {
namespace {

const cv::Size kFrame(320, 240);
constexpr int kFrames = 50;
constexpr int kSide = 24;         // the object's side
constexpr int kHiddenFrom = 20;   // the first frame the object is hidden
constexpr int kHiddenUntil = 35;  // the first frame it shows again
constexpr int kCell = 8;          // the mosaic's cell

bool hidden(int k) {
  return k >= kHiddenFrom && k < kHiddenUntil;
}

// The object's true place: about 3 pixels a frame to the right and down.
cv::Rect truePlace(int k) {
  return {80 + 3 * k - kSide / 2, 90 + k - kSide / 2, kSide, kSide};
}

// A fine checkerboard of two colours: every pixel differs from a neighbour,
// so a mosaic cell over it is plain to see.
cv::Mat checker(cv::Size size, int square, cv::Scalar a, cv::Scalar b) {
  cv::Mat m(size, CV_8UC3, a);
  for (int y = 0; y < size.height; y += square)
    for (int x = (y / square % 2) * square; x < size.width; x += 2 * square)
      m(cv::Rect(x, y, square, square) & cv::Rect({}, size)).setTo(b);
  return m;
}

// A red object over a grey background; on the hidden frames only the
// background shows.
std::string writeHiddenObjectClip(const std::string& path) {
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, kFrame);
  if (!writer.isOpened()) return "";
  const cv::Mat ground = checker(kFrame, 3, cv::Scalar::all(60), cv::Scalar::all(190));
  const cv::Mat object = checker({kSide, kSide}, 2, {70, 70, 255}, {0, 0, 160});
  for (int k = 0; k < kFrames; ++k) {
    cv::Mat frame = ground.clone();
    if (!hidden(k)) object.copyTo(frame(truePlace(k)));
    writer.write(frame);
  }
  return path;
}

// The mosaic on the red object, as the command line would carry it out: a
// threshold run puts it on a box around the tracked point, a template run on
// the matched window of the template cut from the first frame.
RunPlan hiddenObjectPlan(TrackerKind tracker, const std::string& clip, const std::string& dir) {
  RunPlan p;
  p.input = test::clipInput(clip, dir, kFrames, kFrame);
  p.tracker.kind = tracker;
  if (tracker == TrackerKind::kThreshold) {
    p.mode = kThresholdTracking;
    p.tracker.colorBox = {150, 0, 0, 256, 110, 110};
  } else {
    p.mode = kTemplateTracking;
    p.tracker.matchThreshold = 0.2f;
    p.tracker.templateMaxWidth = kFrame.width;
    p.tracker.templateMinWidth = 11;
    p.tracker.templateRefreshFrames = 5;
    const std::vector<cv::Mat> frames = test::readVideo(clip);
    if (!frames.empty()) cv::imwrite(dir + "image1.bmp", frames[0](truePlace(0)));
  }
  const cv::Point start = (truePlace(0).tl() + truePlace(0).br()) / 2;
  p.object.startPoint = p.object.reportedPoint = start;
  p.object.previousPoint = p.object.previousReportedPoint = start;
  p.object.targetPoint = {kFrame.width / 2, kFrame.height / 2};
  p.effects.mosaic = true;
  p.effects.mosaicCell = kCell;
  p.effects.pointBox = {kSide + 16, kSide + 16};
  return p;
}

// How much of the texture of `area` is left: the mean change between
// neighbouring pixels. A mosaic cell is flat but for its edges.
double texture(const cv::Mat& frame, cv::Rect area) {
  const cv::Mat a = frame(area);
  cv::Mat across, down;
  cv::absdiff(a.colRange(1, a.cols), a.colRange(0, a.cols - 1), across);
  cv::absdiff(a.rowRange(1, a.rows), a.rowRange(0, a.rows - 1), down);
  const cv::Scalar m = cv::mean(across) + cv::mean(down);
  return m[0] + m[1] + m[2];
}

// The area is under the mosaic when less than a third of the clip's texture
// is left there (cell edges and the compression keep some).
bool covered(const cv::Mat& mosaic, const cv::Mat& clip, cv::Rect area) {
  return texture(mosaic, area) < texture(clip, area) / 3;
}

struct Case {
  const char* name;
  TrackerKind tracker;
  bool keepCovering;
  int frameLimit;
  int heldFrom;     // the first hidden frame past the limit; kHiddenUntil: none
  bool allCovered;  // every frame has the object's true place covered
};

TEST(LostCoverRun, TheMosaicHidesTheTruePlaceOfAnObjectHiddenForFifteenFrames) {
  const Case cases[] = {
      {"threshold, covering on", TrackerKind::kThreshold, true, 25, kHiddenUntil, true},
      {"template, covering on", TrackerKind::kTemplate, true, 25, kHiddenUntil, true},
      // Past the limit the mosaic covers the whole frame.
      {"threshold, covering past a limit of 5 frames", TrackerKind::kThreshold, true, 5,
       kHiddenFrom + 5, true},
      {"template, covering past a limit of 5 frames", TrackerKind::kTemplate, true, 5,
       kHiddenFrom + 5, true},
      // The box stays where the object was last found; the object leaves it.
      {"threshold, covering off", TrackerKind::kThreshold, false, 25, kHiddenUntil, false},
      // A lost object's frame goes into the mosaic video as it is.
      {"template, covering off", TrackerKind::kTemplate, false, 25, kHiddenUntil, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string clip = writeHiddenObjectClip(dir.file("hidden.avi"));
    ASSERT_FALSE(clip.empty());
    RunPlan plan = hiddenObjectPlan(c.tracker, clip, dir.path());
    plan.effects.keepCoveringLost = c.keepCovering;
    plan.effects.lostCoverFrameLimit = c.frameLimit;
    NullObserver nobody;
    // The run's report counts the frames track.csv says are lost or held.
    EXPECT_EQ(carryOutPlan(plan, nobody).framesLost, kHiddenUntil - kHiddenFrom);

    const std::vector<cv::Mat> source = test::readVideo(clip);
    const std::vector<cv::Mat> mosaic = test::readVideo(dir.file("mosaik.avi"));
    ASSERT_EQ(source.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(mosaic.size(), static_cast<size_t>(kFrames));
    int coveredHidden = 0;
    bool everyFrame = true;
    for (int k = 0; k < kFrames; ++k) {
      const bool isCovered = covered(mosaic[k], source[k], truePlace(k));
      everyFrame = everyFrame && isCovered;
      if (hidden(k) && isCovered) ++coveredHidden;
      if (c.allCovered) {
        EXPECT_TRUE(isCovered) << "frame " << k;
      }
      if (k >= c.heldFrom && hidden(k)) {
        EXPECT_TRUE(covered(mosaic[k], source[k], cv::Rect({}, kFrame))) << "frame " << k;
      }
    }
    std::cout << c.name << ": " << coveredHidden << " of " << kHiddenUntil - kHiddenFrom
              << " hidden frames covered" << std::endl;
    if (!c.allCovered) {
      EXPECT_FALSE(everyFrame);
      // Fifteen frames after it was last found the object is 47 pixels away.
      EXPECT_FALSE(
          covered(mosaic[kHiddenUntil - 1], source[kHiddenUntil - 1], truePlace(kHiddenUntil - 1)));
    }

    std::string error;
    const auto rows = readTrackFile(dir.file("track.csv"), error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), static_cast<size_t>(kFrames));
    for (int k = 0; k < kFrames; ++k) {
      const TrackState expected = !hidden(k)        ? TrackState::kFound
                                  : k >= c.heldFrom ? TrackState::kHeld
                                                    : TrackState::kLost;
      EXPECT_EQ((*rows)[k].state, expected) << "frame " << k;
    }
  }
}

}  // namespace
}  // namespace zv
