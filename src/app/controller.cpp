#include "app/controller.h"

#include <iostream>

#include <opencv2/imgcodecs.hpp>

#include "app/presets.h"

namespace zv {

int RunController(AppState& app, Windows& windows, Platform& platform) {
  ReadLanguageFile(app);
  platform.minimizeConsole();
  const char* startBitmap = app.Language == 1 ? "dzelk1.bmp" : "zelk1.bmp";
  cv::Mat start = cv::imread(startBitmap, cv::IMREAD_COLOR);
  if (start.empty()) {
    std::cout << "could not find starting screen. Please check if the file 'zelk1.bmp' resides\n"
              << "in the same folder as the program file!" << std::endl;
    return 1;
  }
  windows.show("Zelkova Vovudi", start);
  while (windows.waitKey(10) == -1) {
  }
  windows.destroy("Zelkova Vovudi");
  std::cout << "The start screen and the run phases are not built yet." << std::endl;
  return 0;
}

}  // namespace zv
