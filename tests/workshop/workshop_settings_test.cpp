// From the run's state to the pipeline's settings: the overlay tools decide
// which pixels of the second picture take part.
#include "stages/workshop_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "state/app_state.h"

namespace zv {
namespace {

// One AppState is changed step by step, and each pipelineSettingsFrom call reads it as the
// previous step left it, so the colour panel is switched off before the overlay panel is tested.
TEST(WorkshopSettings, ColorPanelGivesTheKeyTestPlacementPanelTheMask) {
  auto app = std::make_unique<AppState>();
  app->options.RunMode = kWorkshop;
  app->options.SecondVideoOn = 1;
  const uchar key[3] = {10, 20, 30};  // blue, green, red
  const uchar other[3] = {10, 20, 31};
  // With only the second video on and neither workshop panel enabled, there is no key test, the
  // blend mask is empty and the placement is unshifted.
  PipelineSettings s = pipelineSettingsFrom(app->options, app->panels, app->storage,
                                            app->tracking.CurrentFrame, {}, {});
  EXPECT_FALSE(s.keyExcludes);
  EXPECT_TRUE(s.blendClosed.empty());
  EXPECT_FALSE(s.placement.shifted);

  app->options.WorkshopColorPanelOn = 1;
  app->panels.KeyBlue = 10;
  app->panels.KeyGreen = 20;
  app->panels.KeyRed = 30;
  s = pipelineSettingsFrom(app->options, app->panels, app->storage, app->tracking.CurrentFrame, {},
                           {});
  ASSERT_TRUE(s.keyExcludes);
  // other differs from the key only by one in red, so even that small difference must be enough
  // for the key test to tell them apart.
  EXPECT_TRUE(s.keyExcludes(key));
  EXPECT_FALSE(s.keyExcludes(other));
  app->panels.KeyListMode = 1;  // only the key colour is blended
  s = pipelineSettingsFrom(app->options, app->panels, app->storage, app->tracking.CurrentFrame, {},
                           {});
  EXPECT_FALSE(s.keyExcludes(key));
  EXPECT_TRUE(s.keyExcludes(other));

  app->options.WorkshopColorPanelOn = 0;
  app->options.WorkshopOverlayPanelOn = 1;
  app->storage.OverlayMask = cv::Mat(4, 6, CV_8U, cv::Scalar(1));
  app->panels.OverlayShiftX = -3;
  app->panels.OverlayScalePercent = 50;
  s = pipelineSettingsFrom(app->options, app->panels, app->storage, app->tracking.CurrentFrame, {},
                           {});
  EXPECT_FALSE(s.keyExcludes);
  // cv::Mat(4, 6) is 4 rows by 6 columns, and cv::Size lists width first, hence (6, 4).
  EXPECT_EQ(s.blendClosed.size(), cv::Size(6, 4));
  EXPECT_TRUE(s.placement.shifted);
  EXPECT_EQ(s.placement.shiftX, -3);
  EXPECT_EQ(s.placement.scalePercent, 50);
}

}  // namespace
}  // namespace zv
