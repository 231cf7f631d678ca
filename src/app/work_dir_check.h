// Whether the run can write its files into WorkDir, the folder of the video.
// A folder that is read-only, missing or full is said as such, so that the
// user is not told the video cannot be opened when its folder is at fault.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"
#include "state/input_state.h"
#include "state/start_options.h"

namespace zv {

// Writes `bytes` bytes to a file of a name no run uses in the folder and
// removes it again; false when any of that fails. Nothing else is touched.
bool workDirTakes(const std::string& workDir, size_t bytes);

// The check before anything is written: a folder that cannot take a file is
// told to the user (naming the folder) and gives false.
bool checkWorkDirWritable(const StartOptions& options, const InputState& input, Platform& platform);

// After the first frame could not be grabbed: true when the folder cannot
// take a frame of the video's size, which is then told to the user in place
// of the message that the video cannot be opened.
bool showWorkDirFull(const StartOptions& options, const InputState& input, Platform& platform);

// Another run holds the folder: told to the user, naming the folder.
void showWorkDirBusy(const StartOptions& options, const InputState& input, Platform& platform);

}  // namespace zv
