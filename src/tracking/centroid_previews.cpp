/*
 * The threshold and edge preview stage only shows the not-built notice.
 */
#include "tracking/centroid_previews.h"

#include "platform/not_built.h"

namespace zv {

void runCentroidPreviewStage(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "threshold and edge preview");
}

}  // namespace zv
