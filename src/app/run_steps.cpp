/*
 * Small independent updates of the run record's fields, called by the run controller.
 */
#include "app/run_steps.h"

#include <algorithm>

namespace zv {

void clearGrids(RunStorage& storage) {
  storage.GridA.clear();
  storage.GridB.clear();
}

void takeRunCopies(const StartOptions& options, TrackingState& tracking) {
  // Only an enabled limit is copied; a disabled option leaves SearchLimitRunCopy as it was.
  if (options.SearchLimitOn == 1) tracking.SearchLimitRunCopy = 1;
  tracking.SlopeMassRunCopy = options.SlopeMassOn;
}

void decideFrameAccessMode(StartOptions& options, InputState& input) {
  if (input.VideoExt == "avi" || input.VideoExt == "wmv") options.Mpeg2InputOn = 0;
  if (options.Mpeg2InputOn == 1) input.LastFrameIndex = input.FrameCount - 1;
}

void sizePerFrameFlags(const InputState& input, RunStorage& storage) {
  // std::max keeps a negative FrameCount from becoming a huge unsigned size; such a count gives
  // empty lists.
  for (auto& list : storage.PerFrameFlags) list.assign(std::max(0, input.FrameCount), 0);
}

}  // namespace zv
