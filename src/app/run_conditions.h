// Which stages and outputs a run has, decided by the run mode and the options
// of the start screen.
#pragma once

#include "state/app_state.h"

namespace zv {

// Mosaic, magnifier, emphasis or colorize.
bool effectOn(const AppState& app);

// The second colour mode and the stabilization with zoom and rotation
// detection (mode 4 with ZoomRotationOn) have no set-up stages.
bool skipsSetUpStages(const AppState& app);
bool showsTemplateSizeHint(const AppState& app);
bool runsWorkshop(const AppState& app);
bool runsColorStage(const AppState& app);
bool runsTemplateAndAreaStage(const AppState& app);
bool runsAreaSelection(const AppState& app);

bool runsStabilizationStage(const AppState& app);
bool runsTrackingLoop(const AppState& app);
bool runsReferenceStabilization(const AppState& app);
// Stabilization with zoom and rotation detection: its measuring and writing
// of result_zv.avi take the place of the tracking run.
bool runsZoomRotationStabilization(const AppState& app);

// The run has a frame processing loop and it went through no frame (its
// stage is not built yet, or the video gave no frame). The loops count their
// passes in FrameIndex.
bool processedNoFrame(const AppState& app);

// The result of the run (the finished video beside video.avs) is handed to its
// application at the end of the run.
bool opensScriptAtEnd(const AppState& app);

}  // namespace zv
