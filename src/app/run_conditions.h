// Which stages and outputs a run has, decided by the run mode and the options
// of the start screen.
#pragma once

#include "app/app_state.h"

namespace zv {

// Mosaic, magnifier, emphasis or colorize.
bool EffectOn(const AppState& app);

// The second colour mode and the stabilization with zoom and rotation
// detection (mode 4 with ZoomRotationOn) have no set-up stages.
bool SkipsSetUpStages(const AppState& app);
bool ShowsTemplateSizeHint(const AppState& app);
bool RunsWorkshop(const AppState& app);
bool RunsColourStage(const AppState& app);
bool RunsTemplateAndAreaStage(const AppState& app);
bool RunsAreaSelection(const AppState& app);

bool RunsStabilizationStage(const AppState& app);
bool RunsTrackingLoop(const AppState& app);
bool RunsReferenceStabilization(const AppState& app);

// video.avs is handed to its application at the end of the run.
bool OpensScriptAtEnd(const AppState& app);

}  // namespace zv
