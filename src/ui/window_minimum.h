// The toolkit's windows have a smallest size: seen here, a highgui window
// under Qt is never smaller than 69 x 69 pixels, and a smaller picture is
// shown centred in it. The pointer positions of such a window are then off
// by the centring, and a band at the picture's top (the frame slider of the
// 700 x 50 "frames" panel) lies outside the picture and takes no clicks.
// Pictures are therefore widened and heightened to that size at their right
// and bottom edges before they are shown, so that the picture's origin is
// the window's and every pointer position is a picture position.
#pragma once

#include <opencv2/core.hpp>

namespace zv {

inline constexpr int kWindowMinimumSide = 69;

// The picture, extended at the right and bottom by repeating its last column
// and row up to kWindowMinimumSide in each direction; the picture itself
// (not a copy) when it is large enough.
cv::Mat fillWindowMinimum(const cv::Mat& image);

}  // namespace zv
