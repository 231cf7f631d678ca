// The run shows each frame as it goes into an effect video, so the user can
// watch the effect while the run goes.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "engine/position_files.h"
#include "engine/tracking_run.h"
#include "tracking/tracking_run_fixture.h"

namespace zv {
namespace {

// Keeps what the run shows in its effect view.
struct EffectWatcher : RunObserver {
  bool showsPictures() const override { return true; }
  void picture(RunView view, const cv::Mat& image) override {
    if (view != RunView::kEffect) return;
    ++shown;
    last = image.clone();
  }
  int shown = 0;
  cv::Mat last;
};

TEST(EffectView, EveryFrameOfTheMosaicVideoIsShownAndARunWithoutEffectShowsNone) {
  for (bool mosaic : {true, false}) {
    SCOPED_TRACE(mosaic ? "mosaic" : "no effect");
    test::TrackingRun run;
    test::ClipSpec spec;
    spec.frames = 20;
    spec.centre = [](int k) { return cv::Point2d(120 + 3 * k, 110 + k); };
    run.prepare(spec);
    run.limitSearch(20);
    run.plan.effects.mosaic = mosaic;
    run.plan.effects.mosaicCell = 8;
    createPositionFiles(run.plan.input.workDir);
    startTrack(run.plan, run.track);
    EffectWatcher watcher;
    ASSERT_TRUE(runTracking(run.plan, run.track, watcher).opened);
    EXPECT_EQ(run.track.frameIndex, 20);
    if (!mosaic) {
      EXPECT_EQ(watcher.shown, 0);
      continue;
    }
    EXPECT_EQ(watcher.shown, 20);
    // The last frame shown is the last frame written, pixel for pixel.
    const cv::Mat written = cv::imread(run.dir.file("mosaik.bmp"), cv::IMREAD_COLOR);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(cv::norm(watcher.last, written, cv::NORM_INF), 0.0);
  }
}

}  // namespace
}  // namespace zv
