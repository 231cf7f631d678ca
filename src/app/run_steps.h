// The small steps of the run controller that only set fields of the record's groups.
#pragma once

#include "state/input_state.h"
#include "state/run_storage.h"
#include "state/start_options.h"
#include "state/tracking_state.h"

namespace zv {

// Both pixel grids back to 0 before anything else of the run.
void clearGrids(RunStorage& storage);

// The run keeps its own copies of the search limit and slope options.
void takeRunCopies(const StartOptions& options, TrackingState& tracking);

// AVI and WMV files are never read as MPEG-2 streams (the comparison is
// case-sensitive). The frame counts stay as the capture reports them: it
// reports true counts for MPEG-2 streams too, so they are not rescaled.
void decideFrameAccessMode(StartOptions& options, InputState& input);

// Every per-frame list gets one 0 per frame.
void sizePerFrameFlags(const InputState& input, RunStorage& storage);

}  // namespace zv
