// The small steps of the run controller that only set fields of AppState.
#pragma once

#include "state/app_state.h"

namespace zv {

// Both pixel grids back to 0 before anything else of the run.
void clearGrids(AppState& app);

// The run keeps its own copies of the search limit and slope options.
void takeRunCopies(AppState& app);

// AVI and WMV files are never read as MPEG-2 streams (the comparison is
// case-sensitive). The frame counts stay as the capture reports them: it
// reports true counts for MPEG-2 streams too, so they are not rescaled.
void decideFrameAccessMode(AppState& app);

// Every per-frame list gets one 0 per frame.
void sizePerFrameFlags(AppState& app);

}  // namespace zv
