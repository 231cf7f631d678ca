// Rectangles the user marks in the window "video", in frame pixels.
#pragma once

namespace zv {

// The sides of a box in frame pixels.
struct SideBox {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The rectangle of two clicks in the window "video", in frame pixels.
struct ClickRectangle {
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;
};

}  // namespace zv
