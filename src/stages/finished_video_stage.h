// The finished video result_zv.avi as the interactive program renders it,
// with the progress in "writing avi".
#pragma once

#include "media/finished_video.h"
#include "media/video_sink.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// Renders the stabilization (OverlayOn 0) or the overlay (OverlayOn 1),
// showing each written frame with its progress in "writing avi" and a progress
// line on the console. Bad input is said on the console; the frames that can
// be rendered are. Returns the number of frames written.
int renderFinishedVideo(const AppState& app, Windows& windows, VideoSink& sink);
int renderFinishedVideo(const AppState& app, Windows& windows);

}  // namespace zv
