#include "app/run_steps.h"

#include <algorithm>

namespace zv {

void clearGrids(AppState& app) {
  app.storage.GridA.clear();
  app.storage.GridB.clear();
}

void takeRunCopies(AppState& app) {
  if (app.options.SearchLimitOn == 1) app.tracking.SearchLimitRunCopy = 1;
  app.tracking.SlopeMassRunCopy = app.options.SlopeMassOn;
}

void decideFrameAccessMode(AppState& app) {
  if (app.input.VideoExt == "avi" || app.input.VideoExt == "wmv") app.options.Mpeg2InputOn = 0;
  if (app.options.Mpeg2InputOn == 1) app.input.LastFrameIndex = app.input.FrameCount - 1;
}

void sizePerFrameFlags(AppState& app) {
  for (auto& list : app.storage.PerFrameFlags) list.assign(std::max(0, app.input.FrameCount), 0);
}

}  // namespace zv
