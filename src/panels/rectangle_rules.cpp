/*
 * Rejects a complete click rectangle with a side below the smallest allowed. It tells the user in
 * German or English and clears the rectangle state, so the stage waits for a new one.
 */
#include "panels/rectangle_rules.h"

#include <string>

namespace zv {

namespace {

void clearRectangle(PanelInteraction& interaction) {
  // Resetting the state to 0 along with the preview and fixed-area flags makes later code see no
  // rectangle at all.
  interaction.ClickRect = ClickRectangle{};
  interaction.ClickRectState = 0;
  interaction.MagnifierPreviewOn = 0;
  interaction.EffectAreaFixed = 0;
}

void sayTooSmall(int language, Platform& platform) {
  const std::string side = std::to_string(kSmallestRectangleSide);
  // Language 1 gives German; any other value gives English.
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

bool rectangleTooSmall(const PanelInteraction& interaction) {
  const ClickRectangle& r = interaction.ClickRect;
  // Only state 2 counts as complete. A side is the difference of its corners, so with the minimum
  // of 2 a difference of 1 is refused.
  return interaction.ClickRectState == 2 &&
         (r.right - r.left < kSmallestRectangleSide || r.bottom - r.top < kSmallestRectangleSide);
}

bool refuseSmallRectangle(PanelInteraction& interaction, int language, Platform& platform) {
  if (!rectangleTooSmall(interaction)) return false;
  sayTooSmall(language, platform);
  clearRectangle(interaction);
  return true;
}

}  // namespace zv
