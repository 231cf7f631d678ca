// The rules of the area selection stage that need no window: its prompt and
// the reference area of the stabilization modes as confirmed.
#pragma once

#include <string>

#include "state/click_rectangle.h"
#include "state/start_options.h"

namespace zv {

// The prompt written at the bottom of "video", or "" for none. The tracking
// modes ask for the search limit area while a search limit is wanted and no
// rectangle is complete; the stabilization modes always ask for the
// reference area.
std::string areaPrompt(const StartOptions& options, const ClickRectangle& clickRect);

// The clicked rectangle as the reference-area stabilization takes it: in the
// older method moved to the middle of the frame with its clicked size; in
// both methods an odd width or height loses its last column or row.
ClickRectangle confirmReferenceArea(ClickRectangle r, int runMode, float frameWidth,
                                    float frameHeight);

}  // namespace zv
