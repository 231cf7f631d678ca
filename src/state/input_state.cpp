/*
 * Fills PanelImagePaths from AppDir; any language value other than 1 uses the names without a
 * prefix.
 */
#include "state/input_state.h"

namespace zv {

void rebuildPanelImagePaths(InputState& input, int language) {
  const std::string prefix = language == 1 ? "d" : "";
  for (int i = 0; i < kPanelImageCount; ++i)
    input.PanelImagePaths[i] = input.AppDir + "/images/" + prefix + kPanelImageNames[i];
}

}  // namespace zv
