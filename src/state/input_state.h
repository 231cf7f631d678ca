// One group of the interactive program's record (state/app_state.h).
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <string>

#include "state/click_rectangle.h"
#include "state/grabber_record.h"
#include "state/panel_images.h"

namespace zv {

// The chosen files, the input's properties and the values derived from them.
struct InputState {
  std::string VideoPath;
  std::string WorkDir;  // ends with '/'
  std::string VideoExt;
  std::string SecondVideoPath;
  std::string SecondWorkDir;
  std::string SecondVideoExt;
  double FrameRate = 0.0;
  int FrameCount = 0;
  float FrameWidth = 0.0f;
  float FrameHeight = 0.0f;
  double SecondFrameRate = 0.0;
  int SecondFrameCount = 0;
  int SecondFrameWidth = 0;
  int SecondFrameHeight = 0;
  std::string OverlayImagePath;
  float OverlayImageWidth = 0.0f;
  float OverlayImageHeight = 0.0f;
  // Set once an overlay image with a non-black pixel has been chosen.
  int OverlayVisible = 0;

  // Derived from the frame size when the input is opened.
  int FrameWidthInt = 0;
  int FrameHeightInt = 0;
  SideBox CentreBox;  // 16 x 16 box around the frame centre: the first selection
  float SmallFrameScaleX = 1.0f;
  float SmallFrameScaleY = 1.0f;
  float PortraitAspect = 1.0f;
  float ShortSideThreeTenths = 0.0f;
  float ShortSidePer850 = 0.0f;
  float WidthNinetyPercent = 0.0f;
  // The largest frame index of the sliders.
  int LastFrameIndex = 0;

  // Frame grabber instances 1, 2 and 3 at index 0, 1 and 2. They outlive the
  // instances themselves, because the output files stay on disk.
  std::array<GrabberRecord, 3> GrabberRecords;

  std::string AppDir;  // the data directory: current directory at start-up
  std::array<std::string, kPanelImageCount> PanelImagePaths;
};

// Rebuilds PanelImagePaths for the language (0 English, 1 German):
// AppDir + "/images/" + name, the German bitmaps with a leading "d".
void rebuildPanelImagePaths(InputState& input, int language);

}  // namespace zv
