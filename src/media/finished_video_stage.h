// The finished video of a run: what video.avs describes, rendered into
// "result_zv.avi" in WorkDir, so that a run ends with a video any player can
// show. It is built from the same inputs as the script (the source video, the
// records of x.txt and y.txt, of rex.txt and rey.txt when the overlay follows
// the object's size, the overlay image and the options), not from the
// script's text, and has the input's frame rate and frame count.
#pragma once

#include "media/video_sink.h"
#include "state/app_state.h"
#include "state/run_file_names.h"
#include "ui/windows.h"

namespace zv {

inline constexpr const char* kFinishedVideoName = kFinishedVideoFile;

// Renders the stabilization (OverlayOn 0) or the overlay (OverlayOn 1),
// showing each written frame with its progress in "writing avi" and a progress
// line on the console. Bad input (a missing or short position file, an overlay
// image that cannot be read, a video that ends early) is said on the console;
// the frames that can be rendered are. Returns the number of frames written.
int renderFinishedVideo(const AppState& app, Windows& windows, VideoSink& sink);
int renderFinishedVideo(const AppState& app, Windows& windows);

}  // namespace zv
