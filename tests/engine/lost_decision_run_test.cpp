// Whole runs that judge found and lost by the run-relative rule at the start
// value of the match accuracy: an object hidden while a different object
// stays in view is lost, never found on the other object, and found again
// when it returns; a shot cut makes it lost and the mosaic covers the whole
// cut frame; a colour object whose pixels collapse is lost.
#include <gtest/gtest.h>

#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "engine/run_engine.h"
#include "media/track_file.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"
#include "tracking/lost_rule.h"

namespace zv {
namespace {

const cv::Size kFrame(320, 240);
constexpr int kFrames = 50;
constexpr int kSide = 32;

// The object's true centre: about 2 pixels a frame to the right.
cv::Point centre(int k) {
  return {90 + 2 * k, 110};
}

cv::Rect place(cv::Point c) {
  return {c.x - kSide / 2, c.y - kSide / 2, kSide, kSide};
}

// What frame k shows: the background, and the object at its place unless
// hidden; `other` is drawn wherever the clip puts it.
struct ClipScript {
  std::function<const cv::Mat&(int)> background;
  std::function<bool(int)> shown;
  std::function<cv::Point(int)> at = centre;
  cv::Point otherAt{-1, -1};  // a different object's centre; none when negative
};

std::string writeClip(const std::string& path, const ClipScript& s, const cv::Mat& object,
                      const cv::Mat& other) {
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, kFrame);
  if (!writer.isOpened()) return "";
  for (int k = 0; k < kFrames; ++k) {
    cv::Mat frame = s.background(k).clone();
    if (s.otherAt.x >= 0) other.copyTo(frame(place(s.otherAt)));
    if (s.shown(k)) object.copyTo(frame(place(s.at(k))));
    writer.write(frame);
  }
  return path;
}

// A template or matcher run with the search limit and nothing else set: the
// match accuracy at its start value, the search area left to the run.
RunPlan startValuePlan(TrackerKind tracker, const std::string& clip, const std::string& dir) {
  RunPlan p;
  p.mode = kTemplateTracking;
  p.input.videoPath = clip;
  p.input.workDir = dir;
  p.input.frameRate = 25.0;
  p.input.frameCount = kFrames;
  p.input.frameWidth = static_cast<float>(kFrame.width);
  p.input.frameHeight = static_cast<float>(kFrame.height);
  p.tracker.kind = tracker;
  p.tracker.searchLimit = true;
  p.tracker.matchThreshold = 1.0000001f;
  p.tracker.templateMaxWidth = kFrame.width;
  p.tracker.templateMinWidth = 21;
  p.tracker.templateRefreshFrames = 5;
  p.tracker.sampleSpacing = p.tracker.searchSpacing = p.tracker.rotationSteps = 5;
  const cv::Rect r = place(centre(0));
  p.object.clicked = {r.x, r.y, r.x + r.width, r.y + r.height};
  p.object.clickedComplete = true;
  p.object.startPoint = p.object.previousPoint = p.object.reportedPoint = centre(0);
  p.object.targetPoint = {kFrame.width / 2, kFrame.height / 2};
  p.effects.mosaic = true;
  p.effects.mosaicCell = 8;
  const std::vector<cv::Mat> frames = test::readVideo(clip);
  if (!frames.empty()) cv::imwrite(dir + "image1.bmp", frames[0](r));
  return p;
}

std::vector<TrackRow> runRows(const RunPlan& plan) {
  NullObserver nobody;
  carryOutPlan(plan, nobody);
  std::string error;
  const auto rows = readTrackFile(plan.input.workDir + "track.csv", error);
  EXPECT_TRUE(rows) << error;
  return rows ? *rows : std::vector<TrackRow>{};
}

const TrackerKind kTemplateTrackers[] = {TrackerKind::kTemplate, TrackerKind::kMatcher};

// An object back in view after frame `back` may be found that many frames
// late, but no later: a lost object's search of the whole frame runs on
// every few frames only. Found, it must be found on itself.
bool backLate(int k, int back) {
  return k >= back && k < back + LostRuleOptions().wholeFrameEvery - 1;
}

TEST(LostDecisionRun, AHiddenObjectIsLostNeverFoundOnAnotherAndFoundAgain) {
  const cv::Mat ground = test::texture(kFrame, 21, 12);
  const cv::Mat object = test::texture({kSide, kSide}, 4, 6);
  const cv::Mat other = test::texture({kSide, kSide}, 5, 6);
  auto hidden = [](int k) { return k >= 20 && k < 35; };
  ClipScript script{[&](int) -> const cv::Mat& { return ground; },
                    [&](int k) { return !hidden(k); }};
  script.otherAt = {240, 60};
  for (TrackerKind tracker : kTemplateTrackers) {
    SCOPED_TRACE(tracker == TrackerKind::kTemplate ? "template" : "matcher");
    test::TempDir dir;
    const std::string clip = writeClip(dir.file("hidden.avi"), script, object, other);
    ASSERT_FALSE(clip.empty());
    const std::vector<TrackRow> rows = runRows(startValuePlan(tracker, clip, dir.path()));
    ASSERT_EQ(rows.size(), static_cast<size_t>(kFrames));
    for (int k = 0; k < kFrames; ++k) {
      const TrackRow& r = rows[k];
      if (!backLate(k, 35)) {
        EXPECT_EQ(r.state == TrackState::kFound, !hidden(k)) << "frame " << k;
      }
      if (r.state == TrackState::kFound) {
        EXPECT_LE(cv::norm(r.reported - centre(k)), 2.0) << "frame " << k << " " << r.reported;
      }
    }
  }
}

TEST(LostDecisionRun, AnObjectBackElsewhereIsFoundThereNeverOnTheOtherObject) {
  const cv::Mat ground = test::texture(kFrame, 21, 12);
  const cv::Mat object = test::texture({kSide, kSide}, 4, 6);
  const cv::Mat other = test::texture({kSide, kSide}, 5, 6);
  constexpr int kHiddenFrom = 20, kBackAt = 35;
  // Hidden for 15 frames, then back 80 pixels lower, while the other object
  // stays in view above.
  ClipScript script{[&](int) -> const cv::Mat& { return ground; },
                    [](int k) { return k < kHiddenFrom || k >= kBackAt; },
                    [](int k) { return centre(k) + cv::Point(0, k < kBackAt ? 0 : 80); }};
  script.otherAt = {240, 50};
  struct Case {
    TrackerKind tracker;
    bool searchLimit;
  } cases[] = {{TrackerKind::kTemplate, true},
               {TrackerKind::kTemplate, false},
               {TrackerKind::kMatcher, true},
               {TrackerKind::kMatcher, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tracker == TrackerKind::kTemplate ? "template" : "matcher") +
                 (c.searchLimit ? ", search limit" : ", whole frame"));
    test::TempDir dir;
    const std::string clip = writeClip(dir.file("back.avi"), script, object, other);
    ASSERT_FALSE(clip.empty());
    RunPlan plan = startValuePlan(c.tracker, clip, dir.path());
    plan.tracker.searchLimit = c.searchLimit;
    const std::vector<TrackRow> rows = runRows(plan);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kFrames));
    for (int k = 0; k < kFrames; ++k) {
      const TrackRow& r = rows[k];
      const bool shown = !(k >= kHiddenFrom && k < kBackAt);
      if (!backLate(k, kBackAt)) {
        EXPECT_EQ(r.state == TrackState::kFound, shown) << "frame " << k;
      }
      // Found means found on the object, at its new place too.
      if (r.state == TrackState::kFound) {
        EXPECT_LE(cv::norm(r.reported - script.at(k)), 2.0) << "frame " << k << " " << r.reported;
      }
    }
  }
}

// Before the frame its template was cut from the object is not picked: a
// twin of it in view there is never followed, and the object is found from
// the start frame on at the drawn place.
TEST(LostDecisionRun, FramesBeforeTheStartFrameAreLostNotSpentOnATwin) {
  const cv::Mat ground = test::texture(kFrame, 21, 12);
  const cv::Mat object = test::texture({kSide, kSide}, 4, 6);
  constexpr int kStart = 10;
  ClipScript script{[&](int) -> const cv::Mat& { return ground; },
                    [](int k) { return k >= kStart; }};
  script.otherAt = {240, 60};
  for (TrackerKind tracker : kTemplateTrackers) {
    SCOPED_TRACE(tracker == TrackerKind::kTemplate ? "template" : "matcher");
    test::TempDir dir;
    const std::string clip = writeClip(dir.file("twin.avi"), script, object, object);
    ASSERT_FALSE(clip.empty());
    RunPlan plan = startValuePlan(tracker, clip, dir.path());
    const cv::Rect r = place(centre(kStart));
    plan.object.clicked = {r.x, r.y, r.x + r.width, r.y + r.height};
    plan.object.startPoint = plan.object.previousPoint = plan.object.reportedPoint = centre(kStart);
    plan.object.startFrame = kStart;
    cv::imwrite(dir.file("image1.bmp"), test::readVideo(clip)[kStart](r));
    const std::vector<TrackRow> rows = runRows(plan);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kFrames));
    for (int k = 0; k < kFrames; ++k) {
      const TrackRow& r = rows[k];
      EXPECT_EQ(r.state == TrackState::kFound, k >= kStart) << "frame " << k;
      if (k >= kStart) {
        EXPECT_LE(cv::norm(r.reported - centre(k)), 2.0) << "frame " << k << " " << r.reported;
      }
    }
  }
}

TEST(LostDecisionRun, AShotCutMakesTheObjectLostAndTheMosaicCoversTheCutFrame) {
  const cv::Mat first = test::texture(kFrame, 21, 12);
  const cv::Mat second = test::landscape(kFrame, 33);
  const cv::Mat object = test::texture({kSide, kSide}, 4, 6);
  constexpr int kCut = 25;
  // After the cut the object is seen from elsewhere: 60 pixels lower.
  ClipScript script{[&](int k) -> const cv::Mat& { return k < kCut ? first : second; },
                    [](int) { return true; },
                    [](int k) { return centre(k) + cv::Point(0, k < kCut ? 0 : 60); }};
  for (TrackerKind tracker : kTemplateTrackers) {
    SCOPED_TRACE(tracker == TrackerKind::kTemplate ? "template" : "matcher");
    test::TempDir dir;
    const std::string clip = writeClip(dir.file("cut.avi"), script, object, object);
    ASSERT_FALSE(clip.empty());
    const std::vector<TrackRow> rows = runRows(startValuePlan(tracker, clip, dir.path()));
    ASSERT_EQ(rows.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(rows[kCut - 1].state, TrackState::kFound);
    EXPECT_EQ(rows[kCut].state, TrackState::kLost);
    // Found again at its new place within a few frames.
    EXPECT_EQ(rows[kFrames - 1].state, TrackState::kFound);
    EXPECT_LE(cv::norm(rows[kFrames - 1].reported - script.at(kFrames - 1)), 2.0);
    // The cut frame's picture is under the mosaic as a whole: its last found
    // place shows another picture.
    const std::vector<cv::Mat> source = test::readVideo(clip);
    const std::vector<cv::Mat> mosaic = test::readVideo(dir.file("mosaik.avi"));
    ASSERT_EQ(mosaic.size(), static_cast<size_t>(kFrames));
    const cv::Rect there = place(script.at(kCut));
    EXPECT_GT(cv::norm(source[kCut](there), mosaic[kCut](there), cv::NORM_L1) / there.area(), 20.0);
  }
}

TEST(LostDecisionRun, AColourObjectWhosePixelsCollapseIsLost) {
  const cv::Mat ground(kFrame, CV_8UC3, cv::Scalar::all(128));
  const cv::Mat object(kSide, kSide, CV_8UC3, cv::Scalar(0, 0, 255));
  // From frame 30 a grey bar hides all but a sliver of the red object.
  ClipScript script{[&](int) -> const cv::Mat& { return ground; }, [](int) { return true; }};
  test::TempDir dir;
  cv::VideoWriter writer(dir.file("bar.avi"), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0,
                         kFrame);
  ASSERT_TRUE(writer.isOpened());
  for (int k = 0; k < kFrames; ++k) {
    cv::Mat frame = ground.clone();
    object.copyTo(frame(place(centre(k))));
    if (k >= 30) frame(place(centre(k)) + cv::Size(0, -4)).setTo(cv::Scalar::all(128));
    writer.write(frame);
  }
  writer.release();
  RunPlan plan = startValuePlan(TrackerKind::kThreshold, dir.file("bar.avi"), dir.path());
  plan.mode = kThresholdTracking;
  plan.tracker.searchLimit = false;
  plan.tracker.colorBox = {150, 0, 0, 256, 110, 110};
  plan.object.clickedComplete = false;
  plan.effects.pointBox = {kSide + 16, kSide + 16};
  const std::vector<TrackRow> rows = runRows(plan);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kFrames));
  for (int k = 0; k < kFrames; ++k)
    EXPECT_EQ(rows[k].state, k < 30 ? TrackState::kFound : TrackState::kLost) << "frame " << k;
}

}  // namespace
}  // namespace zv
