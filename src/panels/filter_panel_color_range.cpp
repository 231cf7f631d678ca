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

void drawColorRangePanel(PanelRecords records, cv::Mat& image) {
  records.interaction.SettingsGroup.activeRows = kColorRangeRows;
  commitGroup(settingTargets(records), records.interaction.SettingsGroup, panelLayout(kPanelRgb1));
  drawSliderGroup(image, records.interaction.SettingsGroup);
}

void setColorRangeFromPixel(PanelRecords records, const cv::Vec3b& blueGreenRed) {
  refreshSettingsMaxima(records);
  // Rows: red, green, blue minimum, then red, green, blue maximum.
  const int channelOfRow[kColorRangeRows] = {2, 1, 0, 2, 1, 0};
  for (int i = 0; i < kColorRangeRows; ++i)
    setRowValue(records.interaction.SettingsGroup.rows[i], blueGreenRed[channelOfRow[i]],
                kStandardRow);
}

}  // namespace zv
