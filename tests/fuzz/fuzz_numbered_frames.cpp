// The numbered frames im<k>.jpg that the result video joins: the input is one
// frame file; the first byte chooses the writer (bit 0: the program's own
// AVI writer, bit 1: Motion-JPEG there, bit 2: a clicked area of odd size).
// The run's frames are 32 x 24; a frame of another size is fitted to them.
#include <cstdlib>

#include "fuzz_scratch.h"
#include "platform/scripted_platform.h"
#include "stages/result_video_stage.h"
#include "state/run_file_names.h"
#include "ui/scripted_windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  zv::fuzz::writeScratchFile(zv::numberedFrameFile(0), data + 1, size - 1);
  // One state for every input: it is large, and the reader sets what it uses.
  static zv::AppState* const app = new zv::AppState;
  app->WorkDir = zv::fuzz::scratchDir();
  app->FrameRate = 25.0;
  app->FrameWidthInt = 32;
  app->FrameHeightInt = 24;
  app->ResultFrameCount = 1;
  app->UseAviFileWriter = flags & 1;
  app->ClickRect = (flags & 4) ? zv::ClickRectangle{3, 4, 16, 13} : zv::ClickRectangle{};
  zv::ScriptedWindows windows;
  zv::ScriptedPlatform platform;
  platform.queueChoice((flags & 2) ? 1 : 0);
  const zv::ResultVideoCounts counts = zv::renderResultVideo(*app, windows, platform);
  if (counts.written + counts.notWritten + counts.unreadable != 1) std::abort();
  return 0;
}
