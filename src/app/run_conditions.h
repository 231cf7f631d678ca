// Which stages and outputs a run has, decided by the run mode and the options
// of the start screen.
#pragma once

#include "state/start_options.h"
#include "state/tracking_state.h"

namespace zv {

// Mosaic, magnifier, emphasis or colorize.
bool effectOn(const StartOptions& options);

// The second colour mode and the stabilization with zoom and rotation
// detection (mode 4 with ZoomRotationOn) have no set-up stages.
bool skipsSetUpStages(const StartOptions& options);
bool showsTemplateSizeHint(const StartOptions& options);
bool runsWorkshop(const StartOptions& options);
bool runsColorStage(const StartOptions& options);
bool runsTemplateAndAreaStage(const StartOptions& options);
bool runsAreaSelection(const StartOptions& options);

bool runsStabilizationStage(const StartOptions& options);
bool runsTrackingLoop(const StartOptions& options);
bool runsReferenceStabilization(const StartOptions& options);
// Stabilization with zoom and rotation detection: its measuring and writing
// of result_zv.avi take the place of the tracking run.
bool runsZoomRotationStabilization(const StartOptions& options);

// The run has a frame processing loop and it went through no frame (its
// stage is not built yet, or the video gave no frame). The loops count their
// passes in FrameIndex.
bool processedNoFrame(const StartOptions& options, const TrackingState& tracking);

// The result of the run (the finished video beside video.avs) is handed to its
// application at the end of the run.
bool opensScriptAtEnd(const StartOptions& options);

}  // namespace zv
