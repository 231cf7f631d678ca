// The user names the input after the start screen: the video (or still
// image), the second video of the workshop, and the overlay image. Every
// dialog and message goes through the platform layer in the current language.
#pragma once

#include "platform/platform.h"
#include "state/input_state.h"
#include "state/start_options.h"

namespace zv {

// Asks for the video and, with SecondVideoOn, the second video; fills
// VideoPath, WorkDir, VideoExt and their second-video counterparts. A
// cancelled dialog is told to the user and gives false: nothing may be done
// in a WorkDir that was never chosen.
bool chooseVideo(const StartOptions& options, InputState& input, Platform& platform);

// The notice before a template is selected with the zoom search.
void showTemplateSizeHint(const StartOptions& options, Platform& platform);

// Asks for the overlay image, takes its size and warns when it is pitch-black.
// A file that is not a readable image is said so and the dialog comes again;
// a cancelled dialog is told to the user and gives false.
bool chooseOverlayImage(const StartOptions& options, InputState& input, Platform& platform);

}  // namespace zv
