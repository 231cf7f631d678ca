// Panel bitmaps that a run paints into and puts back: the frames panel carries
// the marks of marked frames, the third colour panel is blanked after the
// second colour mode. They live in AppDir/images and are named by
// PanelImagePaths for the current language.
#pragma once

#include <opencv2/core.hpp>

#include "state/input_state.h"

namespace zv {

// Copies the clean frames panel over frame.bmp and frame_tmp2.bmp.
void resetFramesPanelBitmaps(const InputState& input);
// Copies the clean frames panel over frame.bmp.
void restoreFramesBitmap(const InputState& input);
// Blanks the working area of the third colour panel and saves it back.
void restoreColorPanelBitmap(const InputState& input);

// Rows 274 to 478 and columns 6 to 688 (both inclusive) of the colour panel
// become grey (180, 180, 180); the part that lies outside the image is skipped.
void blankColorPanelArea(cv::Mat& panel);

}  // namespace zv
