#include "tracking/tracking_loop.h"

#include "platform/not_built.h"

namespace zv {

int runTrackingLoop(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "tracking run");
  return 0;
}

}  // namespace zv
