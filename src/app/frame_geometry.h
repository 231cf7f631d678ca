// Values derived from the frame size once the input is open: the first
// selection box and the parameters of the statistics charts.
#pragma once

#include "state/input_state.h"

namespace zv {

struct FrameGeometry {
  int widthInt = 0;
  int heightInt = 0;
  SideBox centreBox;  // the 16 x 16 box around the frame centre
  float smallFrameScaleX = 1.0f;
  float smallFrameScaleY = 1.0f;
  float portraitAspect = 1.0f;
  float shortSideThreeTenths = 0.0f;
  float shortSidePer850 = 0.0f;
  float widthNinetyPercent = 0.0f;
};

FrameGeometry deriveFrameGeometry(float frameWidth, float frameHeight);

// Stores the derived values in their AppState fields.
void storeFrameGeometry(InputState& input, const FrameGeometry& g);

}  // namespace zv
