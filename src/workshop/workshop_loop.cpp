#include "workshop/workshop_loop.h"

#include "platform/not_built.h"

namespace zv {

void runWorkshop(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "filter and overlay workshop");
}

}  // namespace zv
