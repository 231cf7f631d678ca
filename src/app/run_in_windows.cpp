#include "app/run_in_windows.h"

#include "engine/run_engine.h"
#include "plan/plan_file.h"
#include "stages/plan_from_app.h"
#include "stages/stage_observer.h"
#include "state/work_dir.h"

namespace zv {

int carryOutRun(AppState& app, Windows& windows, Platform& platform) {
  const RunPlan plan = planFromApp(app);
  // The plan beside the results, for the command line to carry out again.
  writePlanFile(plan, workDirFile(plan.input.workDir, kPlanFileName));
  RunTrack track;
  takeTrackFromApp(app, track);
  StageObserver observer(windows, platform);
  const RunReport report = carryOutPlan(plan, track, observer);
  giveTrackToApp(track, app);
  return report.inputReadable ? kExitOk : kExitVideoUnreadable;
}

}  // namespace zv
