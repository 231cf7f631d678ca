/*
 * The multi-point set-up stage only shows a not-built-yet notice.
 */
#include "tracking/multi_point_stage.h"

#include "platform/not_built.h"

namespace zv {

void runMultiPointStage(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "multi-point set-up");
}

}  // namespace zv
