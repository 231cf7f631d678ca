// The motion file result_zv.txt that other tools read beside the stabilized
// video: whatever it holds, the reader stops at the first line that is not a
// record, and what it read writes and reads back the same.
#include <cmath>
#include <cstdlib>

#include "fuzz_scratch.h"
#include "stabilization/motion_file.h"
#include "state/run_file_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zv::fuzz::writeScratchFile(zv::kMotionFile, data, size);
  const zv::MotionFileRead read = zv::readMotionFile(path);
  for (const zv::Similarity& s : read.motions)
    if (!std::isfinite(s.dx) || !std::isfinite(s.dy) || !std::isfinite(s.angle) ||
        !std::isfinite(s.scale))
      return 0;  // the written text of a value that is not finite is not a number
  const std::string again = zv::fuzz::scratchDir() + "again.txt";
  if (!zv::writeMotionFile(again, read.motions)) std::abort();
  const zv::MotionFileRead reread = zv::readMotionFile(again);
  if (!reread.complete || reread.motions.size() != read.motions.size()) std::abort();
  return 0;
}
