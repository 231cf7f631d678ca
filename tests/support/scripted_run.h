// The interactive program driven through the scripted backends, as the run
// tests drive it: a program folder of its own (a copy of the data directory,
// the current directory while it lives), the start screen's choices clicked
// by name, and the scripted windows and dialogs with the record.
#pragma once

#include <initializer_list>
#include <memory>
#include <opencv2/core.hpp>

#include "app/start_screen.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "support/temp_dir.h"
#include "ui/scripted_windows.h"

namespace zv::test {

// The choices of the start screen the run tests make.
enum class StartChoice {
  kThresholdTracking,
  kThresholdOverlay,  // the overlay box of the threshold group
  kEdgeTracking,
  kTemplateTracking,
  kGreyMatcher,  // template tracking by the sub-sampled matcher
  kMultiPointTracking,
  kStabilize,  // by a reference area
  kDetectZoomRotation,
  kNoBorder,  // zoom in so that no border shows
  kSearchLimit,
  kZoomSearch,
  kMosaic,
  kRectangleMagnifier,
  kBinocularMagnifier,
  kEmphasize,
  kColorize,
  kBrightObject,
  kResultVideo,
  kOwnAviWriter,
  kWorkshop,
  kSecondVideo,
  kColorKeyPanel,
  kPlacementPanel,
  kSecondColorMode,
  kStillImage,
  kStart,
};

// The middle of the choice's hit area on the start screen.
cv::Point startPoint(StartChoice choice);

// Clicks the choices on the start screen, in order.
void choose(ScriptedWindows& windows, std::initializer_list<StartChoice> choices);

// A copy of the program's data directory, the current directory while it
// lives, as the program's own folder is when it runs.
class ProgramFolder : public TempDir {
 public:
  ProgramFolder();

 private:
  ScopedCurrentDir cwd_;
};

struct ScriptedRun {
  ProgramFolder appDir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedWindows windows;
  ScriptedPlatform platform;

  void choose(std::initializer_list<StartChoice> choices) { test::choose(windows, choices); }
  // The whole program, from the start screen to the final clean-up; its exit
  // code.
  int run();
};

}  // namespace zv::test
