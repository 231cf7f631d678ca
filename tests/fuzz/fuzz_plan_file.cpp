// The plan file run.toml that the command line carries out, which a person may
// have edited: whatever it holds, the reader refuses it with a message that
// names the file, or reads a plan whose written text reads back to the same
// text.
#include <cstdlib>
#include <string>

#include "plan/plan_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const zv::PlanFileRead read = zv::readPlanText(text, "run.toml");
  if (!read.ok) {
    if (read.error.rfind("run.toml", 0) != 0) std::abort();
    return 0;
  }
  const std::string written = zv::planFileText(read.plan);
  const zv::PlanFileRead again = zv::readPlanText(written, "again.toml");
  if (!again.ok || zv::planFileText(again.plan) != written) std::abort();
  return 0;
}
