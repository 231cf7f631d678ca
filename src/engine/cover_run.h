// The cover run: several objects followed at once through a clip, each with
// its own template tracker and its own decision on found and lost, and each
// covered on every frame (the mosaic or a blur), with the covering of a lost
// object where its tracker loses it. The objects are drawn on the first
// frame, or found by a detector on the first frame, every few frames and on
// every shot cut; between detections the trackers carry them, and a
// detection refreshes the object it overlaps. The run writes the covered
// video and track.csv, one line per object and frame.
#pragma once

#include <functional>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "engine/run_observer.h"
#include "plan/run_plan.h"

namespace zv {

// What finds the objects of a frame: their boxes in the frame's pixels. The
// frame's index is for finders that know the clip (the tests' scripted
// ones); a detector looks at the picture alone.
using WholeFrameLook = std::function<std::vector<cv::Rect>(const cv::Mat& frame, int frameIndex)>;
// What finds one followed object again: the boxes about the size of its
// last box `last`, near it (the frame's index as for the whole frame).
using NearbyObjectLook =
    std::function<std::vector<cv::Rect>(const cv::Mat& frame, int frameIndex, cv::Rect last)>;

struct ObjectFinder {
  ObjectFinder() = default;
  explicit ObjectFinder(WholeFrameLook whole) : wholeFrame(std::move(whole)) {}
  ObjectFinder(WholeFrameLook whole, NearbyObjectLook near)
      : wholeFrame(std::move(whole)), nearby(std::move(near)) {}
  explicit operator bool() const { return static_cast<bool>(wholeFrame); }

  // On the first frame, every few frames and on shot cuts.
  WholeFrameLook wholeFrame;
  // On every frame, near each object the scheduled look did not refresh
  // (may be empty): a look there costs little, and it gives the object its
  // present size and place where the tracker keeps the size it started with
  // or has lost the object.
  NearbyObjectLook nearby;
};

// What the covering did over the run.
struct CoverCounts {
  int objects = 0;              // objects followed, drawn or found
  int objectFramesCovered = 0;  // frames × objects covered
  // Of those, the frames × objects covered while the object's tracker had
  // lost it: held by the covering alone.
  int objectFramesHeld = 0;
  int framesWholeFrame = 0;  // frames whose whole picture went under the covering
};

struct CoverRunResult {
  bool opened = false;  // the video could be opened
  RunEnd end = RunEnd::kEndOfVideo;
  int framesRead = 0;
  int framesLost = 0;  // frames on which some object was lost
  CoverCounts counts;
  std::vector<std::string> unwritten;  // files that could not take every frame or line
};

// The covered video's path in the run's folder: mosaik.avi or blur.avi (or
// .mp4).
std::string coverVideoPath(const RunPlan& plan);

// Carries out a cover plan. `finder` may be empty: then only the drawn
// objects are followed.
CoverRunResult runCover(const RunPlan& plan, const ObjectFinder& finder, RunObserver& observer);

}  // namespace zv
