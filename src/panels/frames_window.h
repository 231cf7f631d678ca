// The window "frames": the user moves through the video frame by frame and
// marks ranges of frames, either as a whole (list 0 of PerFrameFlags, crossed
// out in the set-up stages) or for one filter slot of the pipeline that is
// switched off on them (lists 1 to 40). The set-up stages show it on every
// pass and reload their frame when CurrentFrame changes.
//
// The marked ranges are kept in list 0 and drawn from it on every redraw,
// so the panel bitmaps themselves are never changed.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "panels/panel_context.h"
#include "state/panel_records.h"
#include "ui/windows.h"

namespace zv {

// Pointer callback of "frames" (FramesMap); userdata is a PanelContext.
void onFramesMouse(int event, int x, int y, int flags, void* userdata);

// Draws the live state on the loaded panel bitmap: the marked ranges, the
// frame slider and the filter slot selector.
void drawFramesPanel(PanelRecords records, cv::Mat& image);

// Loads the panel bitmap, draws it, shows it in "frames" and installs the
// callback. A bitmap that cannot be loaded is reported once; false then.
bool showFramesWindow(PanelContext& context, Windows& windows);

// Column of the frame slider's knob, and the frame a click at column x picks.
int frameKnobColumn(int frame, int lastFrameIndex);
int frameFromColumn(int x, int lastFrameIndex);
// Column of the filter slot selector's knob, and the slot a click picks.
int filterKnobColumn(int frameFilter);
int filterFromColumn(int x);

// Red lines over the groove of the frame slider for every run of marked
// frames of list 0.
void drawMarkedRanges(cv::Mat& image, const std::vector<int>& marks, int lastFrameIndex);

}  // namespace zv
