#include <iostream>

#include "assets.h"

namespace zv::assets {

// Not drawn yet: this writer is still to be built.
bool writePanelBitmaps(const std::string&) {
  std::cerr << "make_assets: panel_bitmaps are not written yet\n";
  return true;
}

}  // namespace zv::assets
