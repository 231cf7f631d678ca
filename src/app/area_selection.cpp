#include "app/area_selection.h"

#include "platform/not_built.h"

namespace zv {

void runAreaStage(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "area selection");
}

}  // namespace zv
