#include "panels/rectangle_rules.h"

#include <string>

namespace zv {

namespace {

void clearRectangle(AppState& app) {
  app.interaction.ClickRect = ClickRectangle{};
  app.interaction.ClickRectState = 0;
  app.interaction.MagnifierPreviewOn = 0;
  app.interaction.EffectAreaFixed = 0;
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

bool rectangleTooSmall(const AppState& app) {
  const ClickRectangle& r = app.interaction.ClickRect;
  return app.interaction.ClickRectState == 2 &&
         (r.right - r.left < kSmallestRectangleSide || r.bottom - r.top < kSmallestRectangleSide);
}

bool refuseSmallRectangle(AppState& app, Platform& platform) {
  if (!rectangleTooSmall(app)) return false;
  sayTooSmall(app.options.Language, platform);
  clearRectangle(app);
  return true;
}

}  // namespace zv
