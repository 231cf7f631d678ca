// The zoom-and-rotation stabilization as the interactive program runs it.
//
// The rows of the panel "stabilization settings" and the start screen's
// switches of this method, as the plan names them:
//   StabParam5   features followed per frame
//   StabParam6   largest shift correction, percent of the frame's width/height
//   StabParam7   largest zoom correction, percent
//   StabParam9   largest rotation correction, degrees (the preview's pointer)
//   StabParam10  smoothing: frames on each side of the smoothing window
//   StabParam11  least distance between two features, pixels
//   StabParam12  1: measure on the whole frame instead of the reference area
//   StabSwitch3  still camera: hold the picture where the first frame has it
//   StabSwitch4  1 or 2: zoom in just enough that no border shows
//   StabSwitch5  correct the shift only; zoom and rotation are left as filmed
#pragma once

#include "engine/zoom_rotation_stabilization.h"
#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

ZoomRotationOptions zoomRotationOptions(const AppState& app);

// The run's stage: the method on the record's video, shown in the windows,
// with a console line on the outcome. Returns the program's exit code.
int runZoomRotationStabilization(AppState& app, Windows& windows, Platform& platform);

}  // namespace zv
