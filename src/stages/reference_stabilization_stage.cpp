#include "stages/reference_stabilization_stage.h"

#include "engine/reference_area.h"
#include "engine/reference_stabilization.h"
#include "stages/plan_from_app.h"
#include "stages/stage_observer.h"

namespace zv {

namespace {

// Tells the user the run's messages and nothing else.
class MessageObserver : public RunObserver {
 public:
  explicit MessageObserver(Platform& platform) : platform_(platform) {}
  void message(const std::string& title, const std::string& text) override {
    platform_.messageBox(title, text);
  }

 private:
  Platform& platform_;
};

}  // namespace

bool referenceAreaReady(const AppState& app, Platform& platform) {
  MessageObserver observer(platform);
  return referenceAreaReady(planFromApp(app), observer);
}

int runReferenceStabilization(AppState& app, Windows& windows, Platform& platform) {
  const RunPlan plan = planFromApp(app);
  RunTrack track;
  takeTrackFromApp(app, track);
  StageObserver observer(windows, platform);
  const ReferenceRunResult r = stabilizeByReferenceArea(plan, track, observer);
  giveTrackToApp(track, app);
  return r.videoUnreadable ? -1 : 0;
}

}  // namespace zv
