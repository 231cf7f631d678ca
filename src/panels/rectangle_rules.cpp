#include "panels/rectangle_rules.h"

#include <string>

namespace zv {

namespace {

void clearRectangle(PanelRecords records) {
  records.interaction.ClickRect = ClickRectangle{};
  records.interaction.ClickRectState = 0;
  records.interaction.MagnifierPreviewOn = 0;
  records.interaction.EffectAreaFixed = 0;
}

void sayTooSmall(int language, Platform& platform) {
  const std::string side = std::to_string(kSmallestRectangleSide);
  if (language == 1)
    platform.messageBox("Rechteck zu klein",
                        "Das Rechteck muss mindestens " + side + " Pixel breit und " + side +
                            " Pixel hoch sein.\nBitte klicken Sie zwei Ecken weiter "
                            "auseinander.");
  else
    platform.messageBox("Rectangle too small",
                        "The rectangle must be at least " + side + " pixels wide and " + side +
                            " pixels high.\nPlease click two corners further apart.");
}

}  // namespace

bool rectangleTooSmall(PanelRecords records) {
  const ClickRectangle& r = records.interaction.ClickRect;
  return records.interaction.ClickRectState == 2 &&
         (r.right - r.left < kSmallestRectangleSide || r.bottom - r.top < kSmallestRectangleSide);
}

bool refuseSmallRectangle(PanelRecords records, Platform& platform) {
  if (!rectangleTooSmall(records)) return false;
  sayTooSmall(records.options.Language, platform);
  clearRectangle(records);
  return true;
}

}  // namespace zv
