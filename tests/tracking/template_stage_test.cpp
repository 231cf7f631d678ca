// The template tracker can exchange its templates through the files at every
// step, or carry them in memory and write them when it ends: both must track
// alike and leave the same files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/template_run_tracker.h"
#include "tracking/tracking_run_fixture.h"

namespace zv {
namespace {

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct StageRun {
  std::vector<cv::Point> points;
  std::string files[3];
};

StageRun trackWith(bool exchangeEveryStep) {
  test::TrackingRun run;
  test::ClipSpec spec;
  spec.frames = 40;
  spec.centre = [](int k) { return cv::Point2d(120 + 2 * k, 110 + k); };
  spec.scale = [](int k) { return 1.0 + 0.004 * k; };
  run.prepare(spec);
  run.limitSearch(20);
  run.plan.tracker.zoomSearch = ZoomSearch::kScale;
  StageRun result;
  {
    const RunPlan& plan = run.plan;
    RunTrack& track = run.track;
    startTrack(plan, track);
    TemplateRunTracker tracker(plan.input.workDir, exchangeEveryStep);
    cv::VideoCapture capture(run.clip.path);
    cv::Mat frame;
    for (int k = 0; capture.read(frame); ++k) {
      track.frameIndex = k;
      tracker.step(plan, track, frame);
      result.points.push_back(track.trackedPoint);
    }
  }
  result.files[0] = bytesOf(run.dir.file("image1.bmp"));
  result.files[1] = bytesOf(run.dir.file("image2.bmp"));
  result.files[2] = bytesOf(run.dir.file("image3.bmp"));
  return result;
}

TEST(TemplateStage, TemplatesCarriedInMemoryEqualTemplatesReloadedEachStep) {
  const StageRun reloaded = trackWith(true);
  const StageRun carried = trackWith(false);
  ASSERT_EQ(reloaded.points.size(), 40u);
  EXPECT_EQ(carried.points, reloaded.points);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(reloaded.files[i].empty()) << i;
    EXPECT_EQ(carried.files[i], reloaded.files[i]) << "image" << i + 1 << ".bmp";
  }
}

}  // namespace
}  // namespace zv
