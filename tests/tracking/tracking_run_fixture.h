// A template tracking run on a synthetic clip, set up the way the template
// selection leaves it: the template cut around the object of the first frame
// as "image1.bmp", the settings at their selection defaults. The run is the
// engine's tracking run on `plan`; `track` holds what it measured.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "engine/position_files.h"
#include "engine/run_track.h"
#include "engine/tracking_run.h"
#include "media/position_records.h"
#include "plan/run_plan.h"
#include "stages/window_observer.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"
#include "tracking/selection_rules.h"
#include "tracking/template_tracker.h"
#include "ui/scripted_windows.h"

namespace zv::test {

// The rectangle the clip maker draws the object of frame k into.
inline cv::Rect objectRect(const ClipSpec& spec, int k) {
  const int side = std::max(2, static_cast<int>(std::lround(spec.objectSize * spec.scale(k))));
  const cv::Point2d c = spec.centre(k);
  return {static_cast<int>(std::lround(c.x - side / 2.0)),
          static_cast<int>(std::lround(c.y - side / 2.0)), side, side};
}

inline cv::Mat firstFrame(const std::string& path) {
  cv::VideoCapture capture(path);
  cv::Mat frame;
  capture.read(frame);
  return frame;
}

struct TrackingRun {
  TempDir dir;
  RunPlan plan;
  RunTrack track;
  ScriptedWindows windows;
  ClipSpec spec;
  Clip clip;

  // Writes the clip and the template; the run tracks with accuracy 0.
  void prepare(const ClipSpec& clipSpec) {
    spec = clipSpec;
    clip = writeSyntheticClip(dir.file("clip.avi"), spec);
    ASSERT_FALSE(clip.path.empty());
    plan.mode = kTemplateTracking;
    plan.tracker.kind = TrackerKind::kTemplate;
    plan.input.videoPath = clip.path;
    plan.input.workDir = dir.path();
    plan.input.frameWidth = static_cast<float>(spec.width);
    plan.input.frameHeight = static_cast<float>(spec.height);
    plan.input.frameCount = spec.frames;
    plan.input.lastFrameIndex = spec.frames - 1;
    plan.object.targetPoint = {spec.width / 2, spec.height / 2};
    plan.tracker.templateMaxWidth = spec.width;
    plan.tracker.templateMinWidth = 21;
    plan.tracker.templateRefreshFrames = 5;
    plan.tracker.zoomMax = 1.03f;
    plan.tracker.zoomMin = 0.97f;
    plan.tracker.matchThreshold = matchThresholdFromAccuracy(0);
    ASSERT_TRUE(cv::imwrite(dir.file("image1.bmp"), firstFrame(clip.path)(objectRect(spec, 0))));
    windows.setExhaustedKey(-1);  // no key: the run goes to the end of the clip
  }

  // A search limit area reaching `margin` pixels beyond the first object.
  void limitSearch(int margin) {
    const cv::Rect o = objectRect(spec, 0);
    plan.tracker.searchLimit = true;
    plan.tracker.searchArea = {o.x - margin, o.y - margin, o.width + 2 * margin,
                               o.height + 2 * margin};
    plan.object.searchWindow = plan.tracker.searchArea.size();
  }

  // The overlay corner chosen `offset` away from the object centre.
  void overlay(cv::Point offset, cv::Size image) {
    plan.overlay.on = true;
    plan.object.targetPoint = -offset;
    plan.object.targetOffsetBase = -offset;
    plan.overlay.imageSize = cv::Size2f(image);
  }

  // The position files made anew, the frames tracked from the plan's start,
  // and the closing records. Returns 0, or -1 when the video cannot be opened.
  int run() {
    createPositionFiles(plan.input.workDir);
    startTrack(plan, track);
    WindowObserver observer(windows);
    const bool opened = runTracking(plan, track, observer).opened;
    appendFinalPositionLines(plan.input.workDir, track);
    return opened ? 0 : -1;
  }

  std::map<int, int> records(const std::string& name) const {
    std::map<int, int> r;
    EXPECT_TRUE(readPositionFile(dir.file(name), r)) << name;
    return r;
  }
};

}  // namespace zv::test
