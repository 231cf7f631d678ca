// The measure of size and turn between the search's steps, on a textured
// picture scaled and turned by known amounts about a known centre.
#include "tracking/fine_scale_turn.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "support/synthetic_clip.h"
#include "tracking/size_turn_track.h"

namespace zv {
namespace {

const cv::Point2f kCentre(160.0f, 120.0f);
const cv::Rect kTemplate(100, 90, 120, 60);  // centred on kCentre

// The picture turned counter-clockwise by `degrees` and scaled about kCentre.
cv::Mat moved(const cv::Mat& picture, double scale, double degrees) {
  cv::Mat out;
  cv::warpAffine(picture, out, cv::getRotationMatrix2D(kCentre, degrees, scale), picture.size(),
                 cv::INTER_LINEAR, cv::BORDER_REFLECT);
  return out;
}

TEST(FineScaleTurn, MeasuresASmallGrowthAndTurnBetweenTheSearchSteps) {
  const cv::Mat picture = test::texture({320, 240}, 5, 8);
  const SampledTemplate templ = sampledGreyOf(picture(kTemplate), 4);
  struct Case {
    double scale, degrees;
  };
  // Well below the search's own steps of 3 % and 2 degrees.
  for (const Case& c : {Case{1.0, 0.0}, Case{1.015, 0.0}, Case{0.99, 0.0}, Case{1.0, 0.8},
                        Case{1.0, -1.2}, Case{1.02, 1.0}}) {
    ScaleTurnProbe probe;
    probe.samples = &templ.samples;
    probe.grey = templ.grey.data();
    probe.templ = templ.size;
    probe.centre = kCentre;
    const ScaleTurn m = measureScaleTurn(moved(picture, c.scale, c.degrees), probe, {});
    // A tenth of the step at the farthest sample (67 pixels off the centre).
    EXPECT_NEAR(m.scale, c.scale, 0.0015) << c.scale << " " << c.degrees;
    EXPECT_NEAR(m.degrees, c.degrees, 0.1) << c.scale << " " << c.degrees;
    EXPECT_LT(cv::norm(m.shift), 0.25) << c.scale << " " << c.degrees;
  }
}

// A turn beyond the reach belongs to the search's own turns: the measure
// stops at the reach instead of running after it across the picture.
TEST(FineScaleTurn, NeverMovesBeyondItsReach) {
  const cv::Mat picture = test::texture({320, 240}, 5, 8);
  const SampledTemplate templ = sampledGreyOf(picture(kTemplate), 4);
  ScaleTurnProbe probe;
  probe.samples = &templ.samples;
  probe.grey = templ.grey.data();
  probe.templ = templ.size;
  probe.centre = kCentre;
  const ScaleTurn m = measureScaleTurn(moved(picture, 1.1, 6.0), probe, {});
  EXPECT_LE(std::abs(m.degrees), probe.turnReach + 0.5);
  EXPECT_LE(std::abs(m.scale - 1.0), probe.scaleReach + 0.01);
}

}  // namespace
}  // namespace zv
