// Writes the 26 panel bitmaps in English and German (prefix d) into
// <data>/images/, painted from the layout tables of src/panels.
#include <QImage>
#include <iostream>

#include "assets.h"
#include "panel_painter.h"

namespace zv::assets {
namespace {

bool writePanel(const std::string& imagesDir, PanelImage image, PanelLanguage language) {
  const std::string name =
      (language == PanelLanguage::kGerman ? "d" : "") + std::string(kPanelImageNames[image]);
  const std::string path = imagesDir + "/" + name;
  const QImage picture = paintPanel(panelLayout(image), language);
  if (picture.save(QString::fromStdString(path), "BMP")) return true;
  std::cerr << "make_assets: cannot write " << path << "\n";
  return false;
}

}  // namespace

bool writePanelBitmaps(const std::string& dataDir) {
  const std::string imagesDir = dataDir + "/images";
  bool ok = true;
  for (int i = 0; i < kPanelImageCount; ++i)
    for (PanelLanguage language : {PanelLanguage::kEnglish, PanelLanguage::kGerman})
      ok = writePanel(imagesDir, static_cast<PanelImage>(i), language) && ok;
  return ok;
}

}  // namespace zv::assets
