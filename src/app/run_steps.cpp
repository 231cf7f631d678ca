#include "app/run_steps.h"

#include <algorithm>

namespace zv {

void clearGrids(AppState& app) {
  app.GridA.clear();
  app.GridB.clear();
}

void takeRunCopies(AppState& app) {
  if (app.SearchLimitOn == 1) app.SearchLimitRunCopy = 1;
  app.SlopeMassRunCopy = app.SlopeMassOn;
}

void decideFrameAccessMode(AppState& app) {
  if (app.VideoExt == "avi" || app.VideoExt == "wmv") app.Mpeg2InputOn = 0;
  if (app.Mpeg2InputOn == 1) app.LastFrameIndex = app.FrameCount - 1;
}

void sizePerFrameFlags(AppState& app) {
  for (auto& list : app.PerFrameFlags) list.assign(std::max(0, app.FrameCount), 0);
}

}  // namespace zv
