/*
 * Derives fixed values from the frame width and height and copies them one-to-one into InputState;
 * storeFrameGeometry holds no logic of its own.
 */
#include "app/frame_geometry.h"

namespace zv {

FrameGeometry deriveFrameGeometry(float w, float h) {
  FrameGeometry g;
  g.widthInt = static_cast<int>(w);
  g.heightInt = static_cast<int>(h);
  // Eight pixels either side of the centre, truncated toward zero: a 640 x 480 frame gives
  // 312..328 and 232..248.
  g.centreBox = {static_cast<int>(w * 0.5 - 8), static_cast<int>(w * 0.5 + 8),
                 static_cast<int>(h * 0.5 - 8), static_cast<int>(h * 0.5 + 8)};
  // Widths scale below 256 but heights below 255: the chart layout depends
  // on exactly these limits.
  if (w < 256) g.smallFrameScaleX = static_cast<float>(w * 0.00390625);
  if (h < 255) g.smallFrameScaleY = static_cast<float>(h * 0.00390625);
  // Only portrait frames change the default of 1: a frame 480 wide by 640 high gives 0.75.
  if (h > w) g.portraitAspect = w / h;
  const float shortSide = h > w ? w : h;
  g.shortSideThreeTenths = static_cast<float>(0.3 * shortSide);
  // Equals shortSide / 850: a short side of 425 gives 0.5.
  g.shortSidePer850 = static_cast<float>(shortSide * 0.001176470588235294);
  g.widthNinetyPercent = static_cast<float>(0.9 * w);
  return g;
}

void storeFrameGeometry(InputState& input, const FrameGeometry& g) {
  input.FrameWidthInt = g.widthInt;
  input.FrameHeightInt = g.heightInt;
  input.CentreBox = g.centreBox;
  input.SmallFrameScaleX = g.smallFrameScaleX;
  input.SmallFrameScaleY = g.smallFrameScaleY;
  input.PortraitAspect = g.portraitAspect;
  input.ShortSideThreeTenths = g.shortSideThreeTenths;
  input.ShortSidePer850 = g.shortSidePer850;
  input.WidthNinetyPercent = g.widthNinetyPercent;
}

}  // namespace zv
