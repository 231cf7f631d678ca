#include <iostream>

#include "assets.h"

namespace zv::assets {

// Not drawn yet: this writer is still to be built.
bool writeHelpDocuments(const std::string&, const std::string&) {
  std::cerr << "make_assets: help_documents are not written yet\n";
  return true;
}

}  // namespace zv::assets
