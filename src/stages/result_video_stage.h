// The result video thresh.avi as the interactive program makes it: the user
// is asked to wait, picks the codec (or, with the own AVI writer, the
// compression at the first frame), and watches the progress in "writing avi".
#pragma once

#include <memory>

#include "engine/result_video.h"
#include "engine/run_plan.h"
#include "media/result_writer.h"
#include "platform/platform.h"
#include "state/app_state.h"
#include "ui/windows.h"

namespace zv {

// Joins the numbered frames im<k>.jpg of the tracking run into thresh.avi in
// WorkDir, showing the progress in "writing avi". A frame file that cannot be
// read, and a frame the writer does not take, each get one console line.
ResultVideoCounts renderResultVideo(AppState& app, Windows& windows, Platform& platform);

// The user is asked to wait and chooses the writer: the codec dialog comes at
// once, the own AVI writer's compression dialog at the first frame.
std::unique_ptr<ResultWriter> askForResultWriter(const RunPlan& plan, Platform& platform);

}  // namespace zv
