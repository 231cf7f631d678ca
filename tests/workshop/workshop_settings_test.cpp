// From the run's state to the pipeline's settings: the overlay tools decide
// which pixels of the second picture take part.
#include "stages/workshop_settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace zv {
namespace {

TEST(WorkshopSettings, ColorPanelGivesTheKeyTestPlacementPanelTheMask) {
  auto app = std::make_unique<AppState>();
  app->RunMode = kWorkshop;
  app->SecondVideoOn = 1;
  const uchar key[3] = {10, 20, 30};  // blue, green, red
  const uchar other[3] = {10, 20, 31};
  PipelineSettings s = pipelineSettingsFrom(*app, {}, {});
  EXPECT_FALSE(s.keyExcludes);
  EXPECT_TRUE(s.blendClosed.empty());
  EXPECT_FALSE(s.placement.shifted);

  app->WorkshopColorPanelOn = 1;
  app->KeyBlue = 10;
  app->KeyGreen = 20;
  app->KeyRed = 30;
  s = pipelineSettingsFrom(*app, {}, {});
  ASSERT_TRUE(s.keyExcludes);
  EXPECT_TRUE(s.keyExcludes(key));
  EXPECT_FALSE(s.keyExcludes(other));
  app->KeyListMode = 1;  // only the key colour is blended
  s = pipelineSettingsFrom(*app, {}, {});
  EXPECT_FALSE(s.keyExcludes(key));
  EXPECT_TRUE(s.keyExcludes(other));

  app->WorkshopColorPanelOn = 0;
  app->WorkshopOverlayPanelOn = 1;
  app->OverlayMask = cv::Mat(4, 6, CV_8U, cv::Scalar(1));
  app->OverlayShiftX = -3;
  app->OverlayScalePercent = 50;
  s = pipelineSettingsFrom(*app, {}, {});
  EXPECT_FALSE(s.keyExcludes);
  EXPECT_EQ(s.blendClosed.size(), cv::Size(6, 4));
  EXPECT_TRUE(s.placement.shifted);
  EXPECT_EQ(s.placement.shiftX, -3);
  EXPECT_EQ(s.placement.scalePercent, 50);
}

}  // namespace
}  // namespace zv
