#include "media/result_rendering.h"

#include "platform/not_built.h"

namespace zv {

void renderResultVideo(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "result video");
}

}  // namespace zv
