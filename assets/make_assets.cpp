// Writes the data directory: start bitmaps, panel bitmaps, click sounds and
// help documents; with a second directory, the program's icons into it. Run
// by the build with Qt on the offscreen platform.
#include <QGuiApplication>
#include <iostream>

#include "assets.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_assets <data directory> [<icon directory>]\n";
    return 2;
  }
  QGuiApplication qt(argc, argv);
  const std::string dir = argv[1];
  bool ok = zv::assets::writeStartBitmaps(dir);
  ok = zv::assets::writeSounds(dir) && ok;
  ok = zv::assets::writeHelpDocuments(dir, ZV_HELP_DIR) && ok;
  ok = zv::assets::writePanelBitmaps(dir) && ok;
  if (argc > 2) ok = zv::assets::writeAppIcons(argv[2]) && ok;
  return ok ? 0 : 1;
}
