// The text that names an exception caught at the top of a run or of the
// program. Kept apart from the guarded run so that the start of the program
// can name a failure without linking the run.
#pragma once

#include <string>

namespace zv {

// What failed, for the exception being handled (call inside a catch).
std::string describeCurrentException();

}  // namespace zv
