// The numbered frames im<k>.jpg that the result video joins: the input is one
// frame file; the first byte chooses the writer (bit 0: the program's own
// AVI writer, bit 1: Motion-JPEG there, bit 2: a clicked area of odd size).
// The run's frames are 32 x 24; a frame of another size is fitted to them.
#include <cstdlib>

#include "engine/result_video.h"
#include "fuzz_scratch.h"
#include "platform/scripted_platform.h"
#include "stages/stage_observer.h"
#include "state/run_file_names.h"
#include "ui/scripted_windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  zv::fuzz::writeScratchFile(zv::numberedFrameFile(0), data + 1, size - 1);
  zv::RunPlan plan;
  plan.input.workDir = zv::fuzz::scratchDir();
  plan.input.frameRate = 25.0;
  plan.input.frameWidth = 32.0f;
  plan.input.frameHeight = 24.0f;
  plan.output.ownAviWriter = flags & 1;
  plan.object.clicked = (flags & 4) ? zv::ClickRectangle{3, 4, 16, 13} : zv::ClickRectangle{};
  zv::RunTrack track;
  track.resultFrameCount = 1;
  zv::ScriptedWindows windows;
  zv::ScriptedPlatform platform;
  platform.queueChoice((flags & 2) ? 1 : 0);
  zv::StageObserver observer(windows, platform);
  const zv::ResultVideoCounts counts = zv::writeResultVideo(plan, track, observer);
  if (counts.written + counts.notWritten + counts.unreadable != 1) std::abort();
  return 0;
}
