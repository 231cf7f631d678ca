#include "tracking/reference_stabilization.h"

#include "platform/not_built.h"

namespace zv {

int runReferenceStabilization(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "reference-area stabilization");
  return 0;
}

}  // namespace zv
