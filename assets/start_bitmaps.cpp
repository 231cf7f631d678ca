#include <iostream>

#include "assets.h"

namespace zv::assets {

// Not drawn yet: this writer is still to be built.
bool writeStartBitmaps(const std::string&) {
  std::cerr << "make_assets: start_bitmaps are not written yet\n";
  return true;
}

}  // namespace zv::assets
