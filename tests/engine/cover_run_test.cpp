// The cover run: several objects followed at once and covered on every frame.
// Two objects drawn on the first frame cross each other's path, one passing
// in front of the other: each keeps its own track and both are covered on
// every frame of the video. With a scripted finder in place of the detector:
// an object found late joins the run from the frame it is found, and a box
// found once on the background, never confirmed, is covered only while the
// run waits for its confirmation; at a shot cut the objects the detector does
// not find in the new shot end, so the whole frame never goes under the
// covering.
#include "engine/cover_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "engine/run_engine.h"
#include "media/track_file.h"
#include "support/clip_input.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "support/video_compare.h"

namespace zv {
namespace {

const cv::Size kFrame(320, 240);
constexpr int kFrames = 48;
constexpr int kSide = 32;
constexpr int kCell = 8;

// A fine checkerboard of two colours: every pixel differs from a neighbour,
// so a mosaic cell over it is plain to see.
cv::Mat checker(cv::Size size, int square, cv::Scalar a, cv::Scalar b) {
  cv::Mat m(size, CV_8UC3, a);
  for (int y = 0; y < size.height; y += square)
    for (int x = (y / square % 2) * square; x < size.width; x += 2 * square)
      m(cv::Rect(x, y, square, square) & cv::Rect({}, size)).setTo(b);
  return m;
}

// Two objects: the red one goes right, the blue one left a little lower and
// in front of it; their paths cross around frame 24.
cv::Rect redPlace(int k) {
  return {40 + 5 * k, 90, kSide, kSide};
}
cv::Rect bluePlace(int k) {
  return {250 - 5 * k, 100, kSide, kSide};
}
// An object that steps into the picture late, in the lower left.
cv::Rect latePlace(int k) {
  return {20 + k, 180, kSide, kSide};
}
constexpr int kLateFrom = 14;
// A patch of the background without the checkerboard's repeats, where a
// finder takes the background for an object once.
const cv::Rect kGhost(250, 190, 30, 30);

struct Scene {
  bool late = false;  // the late object shows from kLateFrom on
  int cutAt = -1;     // from this frame on another shot: another ground, no object
};

std::string writeClip(const std::string& path, Scene scene) {
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, kFrame);
  if (!writer.isOpened()) return "";
  cv::Mat ground = checker(kFrame, 3, cv::Scalar::all(60), cv::Scalar::all(190));
  const cv::Rect patch(kGhost.x - 20, kGhost.y - 20, kGhost.width + 40, kGhost.height + 40);
  test::texture(patch.size(), 5, 2).copyTo(ground(patch & cv::Rect({}, kFrame)));
  const cv::Mat red = checker({kSide, kSide}, 2, {70, 70, 255}, {0, 0, 140});
  const cv::Mat blue = checker({kSide, kSide}, 4, {255, 120, 40}, {120, 20, 0});
  const cv::Mat green = checker({kSide, kSide}, 3, {40, 230, 40}, {0, 90, 0});
  const cv::Mat otherShot = test::texture(kFrame, 9, 8);
  for (int k = 0; k < kFrames; ++k) {
    if (scene.cutAt >= 0 && k >= scene.cutAt) {
      writer.write(otherShot);
      continue;
    }
    cv::Mat frame = ground.clone();
    red.copyTo(frame(redPlace(k)));
    blue.copyTo(frame(bluePlace(k)));
    if (scene.late && k >= kLateFrom) green.copyTo(frame(latePlace(k)));
    writer.write(frame);
  }
  return path;
}

RunPlan coverPlan(const std::string& clip, const std::string& dir) {
  RunPlan p;
  p.mode = kCoverObjects;
  p.input = test::clipInput(clip, dir, kFrames, kFrame);
  p.tracker.kind = TrackerKind::kTemplate;
  p.tracker.searchLimit = true;
  p.tracker.matchThreshold = 1.0000001f;
  p.tracker.templateMaxWidth = kFrame.width;
  p.tracker.templateMinWidth = 21;
  p.tracker.templateRefreshFrames = 5;
  p.effects.mosaicCell = kCell;
  return p;
}

// The area is covered when the video shows it far from the clip: the
// compression leaves a mean difference of a few grey levels, a mosaic cell
// or a blur over the fine patterns of this clip some tens. Only part of it
// covered stays below.
bool covered(const cv::Mat& video, const cv::Mat& clip, cv::Rect area) {
  const cv::Rect a = area & cv::Rect({}, clip.size());
  return test::meanDifference(video(a), clip(a)) > 15.0;
}

// The rows of track.csv by object, in frame order.
std::map<int, std::vector<TrackRow>> rowsByObject(const std::string& path) {
  std::string error;
  const auto rows = readTrackFile(path, error);
  EXPECT_TRUE(rows) << error;
  std::map<int, std::vector<TrackRow>> by;
  if (rows)
    for (const TrackRow& r : *rows) by[r.objectNumber].push_back(r);
  return by;
}

cv::Point centre(cv::Rect r) {
  return r.tl() + cv::Point(r.width / 2, r.height / 2);
}

TEST(CoverRun, TwoCrossingObjectsKeepTheirTracksAndAreCoveredOnEveryFrame) {
  test::TempDir dir;
  const std::string clip = writeClip(dir.file("cross.avi"), {});
  ASSERT_FALSE(clip.empty());
  RunPlan plan = coverPlan(clip, dir.path());
  plan.cover.drawnObjects = {redPlace(0), bluePlace(0)};
  NullObserver none;
  const RunReport report = carryOutPlan(plan, none);
  ASSERT_EQ(report.end, RunEnd::kEndOfVideo);
  ASSERT_TRUE(report.cover);
  EXPECT_EQ(report.cover->objects, 2);
  EXPECT_EQ(report.framesRead, kFrames);
  EXPECT_FALSE(dir.exists("x.txt")) << "the position files hold one object";

  const auto by = rowsByObject(dir.file("track.csv"));
  ASSERT_EQ(by.size(), 2u);
  const std::function<cv::Rect(int)> truth[] = {redPlace, bluePlace};
  for (int object = 0; object < 2; ++object) {
    const std::vector<TrackRow>& rows = by.at(object);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kFrames)) << "object " << object;
    for (const TrackRow& r : rows) {
      // Found frames lie on the object's own path, never on the other's.
      if (r.state != TrackState::kFound) continue;
      EXPECT_LE(cv::norm(r.reported - centre(truth[object](r.frame))), 4.0)
          << "object " << object << " frame " << r.frame;
    }
    // Each is found again after the crossing.
    EXPECT_EQ(rows.back().state, TrackState::kFound) << "object " << object;
  }
  EXPECT_EQ(report.cover->objectFramesCovered, 2 * kFrames);

  const std::vector<cv::Mat> video = test::readVideo(dir.file("mosaik.avi"));
  const std::vector<cv::Mat> frames = test::readVideo(clip);
  ASSERT_EQ(video.size(), frames.size());
  for (int k = 0; k < kFrames; ++k)
    for (const cv::Rect place : {redPlace(k), bluePlace(k)})
      EXPECT_TRUE(covered(video[k], frames[k], place)) << "frame " << k << " at " << place;
  // The background away from both objects is left as it is.
  EXPECT_LT(
      test::meanDifference(video[0](cv::Rect(0, 0, 320, 60)), frames[0](cv::Rect(0, 0, 320, 60))),
      1.0);
}

// A finder that knows the clip: the two crossing objects on every frame it
// looks at, the red one only where the blue one hides none of it, and what
// each case adds.
ObjectFinder scriptedFinder(std::function<std::vector<cv::Rect>(int)> more,
                            std::vector<int>& asked) {
  return ObjectFinder{[more, &asked](const cv::Mat&, int k) {
    asked.push_back(k);
    std::vector<cv::Rect> boxes{bluePlace(k)};
    if ((redPlace(k) & bluePlace(k)).empty()) boxes.push_back(redPlace(k));
    for (const cv::Rect& b : more(k)) boxes.push_back(b);
    return boxes;
  }};
}

RunPlan findingPlan(const std::string& clip, const std::string& dir) {
  RunPlan plan = coverPlan(clip, dir);
  plan.cover.detectFaces = true;
  plan.cover.detectionInterval = 10;
  plan.cover.confirmFrames = 3;
  return plan;
}

TEST(CoverRun, AnObjectFoundLateJoinsTheRunFromTheFrameItIsFound) {
  test::TempDir dir;
  const std::string clip = writeClip(dir.file("late.avi"), {true});
  ASSERT_FALSE(clip.empty());
  constexpr int kFoundAt = 20;  // in the picture from frame 14, found at the look of 20
  std::vector<int> asked;
  const ObjectFinder finder = scriptedFinder(
      [](int k) {
        return k >= kFoundAt ? std::vector<cv::Rect>{latePlace(k)} : std::vector<cv::Rect>{};
      },
      asked);
  NullObserver none;
  const RunReport report = carryOutCoverPlan(findingPlan(clip, dir.path()), finder, none);
  ASSERT_EQ(report.end, RunEnd::kEndOfVideo);
  ASSERT_TRUE(report.cover);
  EXPECT_EQ(report.cover->objects, 3);
  // The first frame and every tenth frame; the objects found wait for their
  // confirmation until these looks.
  EXPECT_EQ(asked, (std::vector<int>{0, 10, 20, 30, 40}));

  const auto by = rowsByObject(dir.file("track.csv"));
  ASSERT_EQ(by.count(2), 1u);
  const std::vector<TrackRow>& late = by.at(2);
  ASSERT_EQ(late.size(), static_cast<std::size_t>(kFrames - kFoundAt));
  EXPECT_EQ(late.front().frame, kFoundAt);
  for (const TrackRow& r : late) {
    if (r.state == TrackState::kFound) {
      EXPECT_LE(cv::norm(r.reported - centre(latePlace(r.frame))), 4.0) << "frame " << r.frame;
    }
  }

  const std::vector<cv::Mat> video = test::readVideo(dir.file("mosaik.avi"));
  const std::vector<cv::Mat> frames = test::readVideo(clip);
  ASSERT_EQ(video.size(), frames.size());
  // Nobody says found before the finder did: the late object shows until
  // then, and is covered on every frame from then on.
  for (int k = kLateFrom; k < kFrames; ++k)
    EXPECT_EQ(covered(video[k], frames[k], latePlace(k)), k >= kFoundAt) << "frame " << k;
}

TEST(CoverRun, AFoundBoxNeverConfirmedIsCoveredOnlyWhileTheRunWaitsForIt) {
  test::TempDir dir;
  const std::string clip = writeClip(dir.file("false.avi"), {});
  ASSERT_FALSE(clip.empty());
  const cv::Rect ghost = kGhost;
  constexpr int kGhostAt = 10;
  std::vector<int> asked;
  const ObjectFinder finder = scriptedFinder(
      [ghost](int k) {
        return k == kGhostAt ? std::vector<cv::Rect>{ghost} : std::vector<cv::Rect>{};
      },
      asked);
  NullObserver none;
  const RunReport report = carryOutCoverPlan(findingPlan(clip, dir.path()), finder, none);
  ASSERT_EQ(report.end, RunEnd::kEndOfVideo);
  ASSERT_TRUE(report.cover);
  EXPECT_EQ(report.cover->objects, 3);

  // Found on frame 10, missed by the looks of 20, 30 and 40: it ends before
  // frame 40 is covered.
  constexpr int kEndsAt = 40;
  const auto by = rowsByObject(dir.file("track.csv"));
  ASSERT_EQ(by.count(2), 1u);
  std::vector<int> ghostFrames, expected;
  for (const TrackRow& r : by.at(2)) ghostFrames.push_back(r.frame);
  for (int k = kGhostAt; k < kEndsAt; ++k) expected.push_back(k);
  EXPECT_EQ(ghostFrames, expected);

  const std::vector<cv::Mat> video = test::readVideo(dir.file("mosaik.avi"));
  const std::vector<cv::Mat> frames = test::readVideo(clip);
  ASSERT_EQ(video.size(), frames.size());
  for (int k = 0; k < kFrames; ++k)
    EXPECT_EQ(covered(video[k], frames[k], ghost), k >= kGhostAt && k < kEndsAt) << "frame " << k;
}

// The template tracker keeps its first size; a detector's box of the same
// object a quarter wider and taller (a face coming closer, still overlapping
// the tracker's box by more than half) starts it again at the new size.
TEST(CoverRun, TheDetectorsBoxGivesAFollowedObjectItsNewSize) {
  test::TempDir dir;
  const std::string clip = writeClip(dir.file("size.avi"), {});
  ASSERT_FALSE(clip.empty());
  constexpr int kGrownAt = 10;
  const ObjectFinder finder{[](const cv::Mat&, int k) {
    const cv::Rect red = redPlace(k);
    return std::vector<cv::Rect>{k < kGrownAt ? red : cv::Rect(red.x - 4, red.y - 4, 40, 40)};
  }};
  NullObserver none;
  const RunReport report = carryOutCoverPlan(findingPlan(clip, dir.path()), finder, none);
  ASSERT_EQ(report.end, RunEnd::kEndOfVideo);
  const auto by = rowsByObject(dir.file("track.csv"));
  ASSERT_EQ(by.count(0), 1u);
  for (const TrackRow& r : by.at(0)) {
    if (r.frame == kGrownAt - 1 || r.frame == kGrownAt) {
      EXPECT_EQ(r.object.width, r.frame < kGrownAt ? kSide : 40) << "frame " << r.frame;
    }
  }
}

// Between the scheduled looks a look near each object gives it its place:
// a box of the object grown larger (a face coming closer) takes effect on
// the frame it is seen, not at the next scheduled look; a box of the other
// object, found near this one, is left to that one.
TEST(CoverRun, ALookNearEachObjectGivesItsSizeBetweenTheScheduledLooks) {
  test::TempDir dir;
  const std::string clip = writeClip(dir.file("near.avi"), {});
  ASSERT_FALSE(clip.empty());
  constexpr int kGrownAt = 13;  // between the looks of 10 and 20
  const auto red = [](int k) {
    const cv::Rect r = redPlace(k);
    return k < kGrownAt ? r : cv::Rect(r.x - 4, r.y - 4, 40, 40);
  };
  struct Case {
    const char* what;
    std::function<std::vector<cv::Rect>(int)> nearRed;
    bool grows;
  } cases[] = {
      {"the red object grown", [red](int k) { return std::vector<cv::Rect>{red(k)}; }, true},
      {"the blue object's box near the red one",
       [](int k) {
         return std::vector<cv::Rect>{bluePlace(k), redPlace(k)};
       },
       false},
  };
  for (const Case& c : cases) {
    std::vector<int> nearFrames;
    const auto nearRed = c.nearRed;
    const ObjectFinder finder{[red](const cv::Mat&, int k) {
                                return std::vector<cv::Rect>{red(k), bluePlace(k)};
                              },
                              [&nearFrames, nearRed](const cv::Mat&, int k, cv::Rect last) {
                                nearFrames.push_back(k);
                                if ((last & redPlace(k)).empty())
                                  return std::vector<cv::Rect>{bluePlace(k)};
                                return nearRed(k);
                              }};
    NullObserver none;
    const RunReport report = carryOutCoverPlan(findingPlan(clip, dir.path()), finder, none);
    ASSERT_EQ(report.end, RunEnd::kEndOfVideo) << c.what;
    // Every frame but the scheduled looks' (which find both objects).
    EXPECT_NE(std::find(nearFrames.begin(), nearFrames.end(), kGrownAt), nearFrames.end());
    EXPECT_EQ(std::find(nearFrames.begin(), nearFrames.end(), 10), nearFrames.end());
    const auto by = rowsByObject(dir.file("track.csv"));
    ASSERT_EQ(by.count(0), 1u) << c.what;
    for (const TrackRow& r : by.at(0)) {
      if (r.state != TrackState::kFound || r.frame > 20) continue;
      // The red object's box holds it, and none of the blue one.
      const cv::Rect held(r.object.x - 2, r.object.y - 2, r.object.width + 4, r.object.height + 4);
      EXPECT_EQ(held & redPlace(r.frame), redPlace(r.frame)) << c.what << ", frame " << r.frame;
      if (r.frame <= 15) {
        EXPECT_TRUE((r.object & bluePlace(r.frame)).empty()) << c.what << ", frame " << r.frame;
      }
      if (c.grows) {
        EXPECT_GE(r.object.width, r.frame < kGrownAt ? kSide : 40)
            << c.what << ", frame " << r.frame;
      }
    }
  }
}

// At a shot cut the detector looks, off its interval: the objects it does not
// find in the new shot end there, and what it finds starts new objects. No
// frame goes under the whole-frame covering, which an object lost at a cut
// would otherwise hold until its covering ran out.
TEST(CoverRun, ObjectsTheDetectorDoesNotFindOnAShotCutEndThere) {
  test::TempDir dir;
  constexpr int kCutAt = 15;
  const std::string clip = writeClip(dir.file("cut.avi"), {false, kCutAt});
  ASSERT_FALSE(clip.empty());
  struct Case {
    const char* what;
    std::vector<cv::Rect> inNewShot;
  };
  const Case cases[] = {{"nothing found in the new shot", {}},
                        {"something found in the new shot", {{20, 20, 40, 40}}}};
  for (const Case& c : cases) {
    std::vector<int> asked;
    const std::vector<cv::Rect> after = c.inNewShot;
    const ObjectFinder finder{[&asked, after](const cv::Mat&, int k) {
      asked.push_back(k);
      return k < kCutAt ? std::vector<cv::Rect>{bluePlace(k), redPlace(k)} : after;
    }};
    NullObserver none;
    const RunReport report = carryOutCoverPlan(findingPlan(clip, dir.path()), finder, none);
    ASSERT_EQ(report.end, RunEnd::kEndOfVideo) << c.what;
    ASSERT_TRUE(report.cover) << c.what;
    EXPECT_NE(std::find(asked.begin(), asked.end(), kCutAt), asked.end()) << c.what;
    EXPECT_EQ(report.cover->objects, 2 + static_cast<int>(after.size())) << c.what;
    EXPECT_EQ(report.cover->framesWholeFrame, 0) << c.what;
    const auto by = rowsByObject(dir.file("track.csv"));
    for (int object : {0, 1}) {
      ASSERT_EQ(by.count(object), 1u) << c.what;
      EXPECT_EQ(by.at(object).back().frame, kCutAt - 1) << c.what << ", object " << object;
    }
    if (!after.empty()) {
      ASSERT_EQ(by.count(2), 1u) << c.what;
      EXPECT_EQ(by.at(2).front().frame, kCutAt) << c.what;
      EXPECT_EQ(by.at(2).back().frame, kFrames - 1) << c.what;
    }
  }
}

// A cover run writes the covered video in the plan's format, and blurs
// instead of the mosaic when the plan says so.
TEST(CoverRun, TheBlurWritesItsOwnVideoInThePlansFormat) {
  test::TempDir dir;
  const std::string clip = writeClip(dir.file("blur.avi"), {});
  ASSERT_FALSE(clip.empty());
  RunPlan plan = coverPlan(clip, dir.path());
  plan.cover.drawnObjects = {redPlace(0)};
  plan.cover.effect = CoverEffect::kBlur;
  plan.output.videoFormat = VideoFormat::kMp4;
  NullObserver none;
  const RunReport report = carryOutPlan(plan, none);
  ASSERT_EQ(report.end, RunEnd::kEndOfVideo);
  EXPECT_FALSE(dir.exists("mosaik.mp4"));
  const std::vector<cv::Mat> video = test::readVideo(dir.file("blur.mp4"));
  const std::vector<cv::Mat> frames = test::readVideo(clip);
  ASSERT_EQ(video.size(), frames.size());
  for (int k = 0; k < kFrames; k += 7) {
    if (!(redPlace(k) & bluePlace(k)).empty()) continue;
    EXPECT_TRUE(covered(video[k], frames[k], redPlace(k))) << "frame " << k;
    EXPECT_FALSE(covered(video[k], frames[k], bluePlace(k))) << "frame " << k;
  }
}

}  // namespace
}  // namespace zv
