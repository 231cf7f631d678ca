#include "state/app_state.h"

namespace zv {

void rebuildPanelImagePaths(AppState& app) {
  const std::string prefix = app.Language == 1 ? "d" : "";
  for (int i = 0; i < kPanelImageCount; ++i)
    app.PanelImagePaths[i] = app.AppDir + "/images/" + prefix + kPanelImageNames[i];
}

}  // namespace zv
