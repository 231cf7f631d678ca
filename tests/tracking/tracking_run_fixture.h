// A template tracking run on a synthetic clip, set up the way the template
// selection leaves it: the template cut around the object of the first frame
// as "image1.bmp", the settings at their selection defaults.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "media/position_records.h"
#include "platform/scripted_platform.h"
#include "stages/run_records.h"
#include "stages/tracking_run_stage.h"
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
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;
  ClipSpec spec;
  Clip clip;

  // Writes the clip and the template; the run tracks with accuracy 0.
  void prepare(const ClipSpec& clipSpec) {
    spec = clipSpec;
    clip = writeSyntheticClip(dir.file("clip.avi"), spec);
    ASSERT_FALSE(clip.path.empty());
    AppState& a = *app;
    a.RunMode = kTemplateTracking;
    a.VideoPath = clip.path;
    a.WorkDir = dir.path();
    a.FrameWidth = static_cast<float>(spec.width);
    a.FrameHeight = static_cast<float>(spec.height);
    a.FrameCount = spec.frames;
    a.LastFrameIndex = spec.frames - 1;
    a.TargetPoint = {spec.width / 2, spec.height / 2};
    a.TemplateMaxWidth = spec.width;
    a.TemplateMinWidth = 21;
    a.TemplateRefreshFrames = 5;
    a.ZoomMax = 1.03f;
    a.ZoomMin = 0.97f;
    a.MatchThreshold = matchThresholdFromAccuracy(0);
    ASSERT_TRUE(cv::imwrite(dir.file("image1.bmp"), firstFrame(clip.path)(objectRect(spec, 0))));
    windows.setExhaustedKey(-1);  // no key: the run goes to the end of the clip
  }

  // A search limit area reaching `margin` pixels beyond the first object.
  void limitSearch(int margin) {
    const cv::Rect o = objectRect(spec, 0);
    app->SearchLimitOn = 1;
    app->SearchAreaLeft = o.x - margin;
    app->SearchAreaTop = o.y - margin;
    app->SearchAreaWidth = o.width + 2 * margin;
    app->SearchAreaHeight = o.height + 2 * margin;
  }

  // The overlay corner chosen `offset` away from the object centre.
  void overlay(cv::Point offset, cv::Size image) {
    app->OverlayOn = 1;
    app->TargetPoint = -offset;
    app->TargetOffsetBase = -offset;
    app->OverlayImageWidth = static_cast<float>(image.width);
    app->OverlayImageHeight = static_cast<float>(image.height);
  }

  int run() {
    createPositionFiles(*app);
    const int code = runTrackingLoop(*app, windows, platform);
    appendFinalPositionLines(*app);
    return code;
  }

  std::map<int, int> records(const std::string& name) const {
    std::map<int, int> r;
    EXPECT_TRUE(readPositionFile(dir.file(name), r)) << name;
    return r;
  }
};

}  // namespace zv::test
