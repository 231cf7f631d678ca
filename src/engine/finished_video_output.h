// The finished video of a run: what video.avs describes, rendered into
// "result_zv.avi" in the work folder, so that a run ends with a video any
// player can show. It is built from the same inputs as the script (the source
// video, the records of x.txt and y.txt, of rex.txt and rey.txt when the
// overlay follows the object's size, the overlay image and the options), not
// from the script's text, and has the input's frame rate and frame count.
#pragma once

#include "engine/run_observer.h"
#include "media/finished_video.h"
#include "media/video_sink.h"
#include "plan/run_plan.h"

namespace zv {

// Renders the stabilization (no overlay) or the overlay, handing each written
// frame with its progress to the observer and printing a progress line on
// the console; a finished video ends with partEnded(kFinishedVideo). Bad
// input (a missing or short position file, an overlay image that cannot be
// read, a video that ends early) is said on the console; the frames that can
// be rendered are. Returns the number of frames written.
int writeFinishedVideo(const RunPlan& plan, RunObserver& observer, VideoSink& sink);
int writeFinishedVideo(const RunPlan& plan, RunObserver& observer);

}  // namespace zv
