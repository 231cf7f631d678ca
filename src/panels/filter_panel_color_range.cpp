// "settings 3" of the workshop: the colour range that the memory and trail
// rules test.
#include "panels/filter_panels.h"
#include "panels/panel_drawing.h"
#include "panels/panel_layout.h"
#include "panels/panel_maxima.h"
#include "panels/slider_commit.h"

namespace zv {
namespace {

constexpr int kColorRangeRows = 6;

}  // namespace

void drawColorRangePanel(AppState& app, cv::Mat& image) {
  app.interaction.SettingsGroup.activeRows = kColorRangeRows;
  commitGroup(app, app.interaction.SettingsGroup, panelLayout(kPanelRgb1));
  drawSliderGroup(image, app.interaction.SettingsGroup);
}

void setColorRangeFromPixel(AppState& app, const cv::Vec3b& blueGreenRed) {
  refreshSettingsMaxima(app);
  // Rows: red, green, blue minimum, then red, green, blue maximum.
  const int channelOfRow[kColorRangeRows] = {2, 1, 0, 2, 1, 0};
  for (int i = 0; i < kColorRangeRows; ++i)
    setRowValue(app.interaction.SettingsGroup.rows[i], blueGreenRed[channelOfRow[i]], kStandardRow);
}

}  // namespace zv
