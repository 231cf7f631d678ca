#include "stages/reference_stabilization_stage.h"

#include "engine/reference_area.h"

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

bool referenceAreaReady(const RunPlan& plan, Platform& platform) {
  MessageObserver observer(platform);
  return referenceAreaReady(plan, observer);
}

}  // namespace zv
