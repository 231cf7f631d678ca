/*
 * Shows the platform's not-built notice for the stabilization settings, in the app's language.
 */
#include "tracking/stabilization_stage.h"

#include "platform/not_built.h"

namespace zv {

void runStabilizationStage(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "stabilization settings");
}

}  // namespace zv
