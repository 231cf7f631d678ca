// Writers of the data files. Each draws from the layout tables of src/panels,
// so a painted control always lies on its hit area.
#pragma once

#include <string>

namespace zv::assets {

// Each returns false and prints a console line when a file cannot be written.
bool writeStartBitmaps(const std::string& dataDir);
bool writeSounds(const std::string& dataDir);
bool writeHelpDocuments(const std::string& dataDir, const std::string& helpDir);
bool writePanelBitmaps(const std::string& dataDir);
// The program's icon as <iconDir>/hicolor/<n>x<n>/apps/zelkova-vovudi.png.
bool writeAppIcons(const std::string& iconDir);

}  // namespace zv::assets
