/*
 * Builds each panel bitmap path from AppDir, adding the prefix "d" only when options.Language is
 * 1.
 */
#include "state/app_state.h"

namespace zv {

void rebuildPanelImagePaths(AppState& app) {
  const std::string prefix = app.options.Language == 1 ? "d" : "";
  for (int i = 0; i < kPanelImageCount; ++i)
    app.input.PanelImagePaths[i] = app.input.AppDir + "/images/" + prefix + kPanelImageNames[i];
}

}  // namespace zv
