#include "panels/panel_layout.h"

#include "panels/layout_parts.h"

namespace zv {
namespace {

// Every bitmap's layout at the index of its PanelImage.
std::vector<PanelLayout> gatherLayouts() {
  std::vector<PanelLayout> byImage(kPanelImageCount);
  for (auto family : {layout::settingsPanelLayouts(), layout::colorPanelLayouts(),
                      layout::workshopPanelLayouts()})
    for (PanelLayout& l : family) byImage[l.image] = std::move(l);
  return byImage;
}

}  // namespace

const PanelLayout& panelLayout(PanelImage image) {
  static const std::vector<PanelLayout> layouts = gatherLayouts();
  return layouts[image];
}

}  // namespace zv
