/*
 * This spelling of colour set-up likewise only shows the not-built-yet notice; the windows go
 * unused.
 */
#include "colorize/colour_setup.h"

#include "platform/not_built.h"

namespace zv {

void runColourSetup(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "colour set-up of emphasis and colorize");
}

}  // namespace zv
