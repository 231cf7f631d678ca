// The user names the input after the start screen: the video (or still
// image), the second video of the workshop, and the overlay image. Every
// dialog and message goes through the platform layer in the current language.
#pragma once

#include "platform/platform.h"
#include "state/app_state.h"

namespace zv {

// Asks for the video and, with SecondVideoOn, the second video; fills
// VideoPath, WorkDir, VideoExt and their second-video counterparts. A
// cancelled dialog is told to the user and gives false: nothing may be done
// in a WorkDir that was never chosen.
bool chooseVideo(AppState& app, Platform& platform);

// The notice before a template is selected with the zoom search.
void showTemplateSizeHint(const AppState& app, Platform& platform);

// Asks for the overlay image, takes its size and warns when it is pitch-black.
// A file that is not a readable image is said so and the dialog comes again;
// a cancelled dialog is told to the user and gives false.
bool chooseOverlayImage(AppState& app, Platform& platform);

}  // namespace zv
