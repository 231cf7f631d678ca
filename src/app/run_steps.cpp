#include "app/run_steps.h"

#include <algorithm>

namespace zv {

void ClearGrids(AppState& app) {
  std::fill(app.GridA.begin(), app.GridA.end(), 0);
  std::fill(app.GridB.begin(), app.GridB.end(), 0);
}

void TakeRunCopies(AppState& app) {
  if (app.SearchLimitOn == 1) app.SearchLimitRunCopy = 1;
  app.SlopeMassRunCopy = app.SlopeMassOn;
}

void DecideFrameAccessMode(AppState& app) {
  if (app.VideoExt == "avi" || app.VideoExt == "wmv") app.Mpeg2InputOn = 0;
  if (app.Mpeg2InputOn == 1) app.LastFrameIndex = app.FrameCount - 1;
}

void SizePerFrameFlags(AppState& app) {
  for (auto& list : app.PerFrameFlags) list.assign(std::max(0, app.FrameCount), 0);
}

}  // namespace zv
