// From the record's groups to the record the filter pipeline works from.
#pragma once

#include <opencv2/core.hpp>

#include "state/input_state.h"
#include "state/panel_settings.h"
#include "state/run_storage.h"
#include "state/start_options.h"
#include "workshop/filter_pipeline.h"

namespace zv {

// The slot table, the skip flags of currentFrame, the frame offset, the
// start-screen switches of slots 1 and 17, the placement of the second
// picture, the switches and rules of the second page, the cryptography values
// with the key in GridB, and the side panel and relief switches, with the
// second picture (i2.bmp as loaded) and the second video's frame (already
// deinterlaced; pass it only with a second video before its last frame). The
// caller adds what comes from files: slot 23's frames, the side panel's
// bitmap, and the mask and key test of the overlay settings.
PipelineSettings pipelineSettingsFrom(const StartOptions& options, const PanelSettings& panels,
                                      const RunStorage& storage, int currentFrame,
                                      const cv::Mat& secondPicture,
                                      const cv::Mat& secondVideoFrame);

// The second video's frame takes part while currentFrame is below
// SecondFrameCount - 1; past that the slots treat it as absent.
bool secondVideoFrameUsable(const StartOptions& options, const InputState& input, int currentFrame);

// The frame grabber instance 2 extracts for this pass: currentFrame -
// FrameOffset, not before the first frame.
int secondPictureIndex(const PanelSettings& panels, int currentFrame);

}  // namespace zv
