/*
 * Colour set-up only shows the not-built-yet notice in the app's language; the windows go unused.
 */
#include "colorize/color_setup.h"

#include "platform/not_built.h"

namespace zv {

void runColorSetup(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "colour set-up of emphasis and colorize");
}

}  // namespace zv
