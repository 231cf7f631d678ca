// The position files of a run as the interactive program drives them, from
// its record.
#pragma once

#include "state/app_state.h"

namespace zv {

// Deletes and recreates x.txt and y.txt in WorkDir with their header lines.
void createPositionFiles(const AppState& app);

// After the run: one more record of the last reported point in each file,
// and one more entry in each offset list.
void appendFinalPositionLines(AppState& app);

}  // namespace zv
