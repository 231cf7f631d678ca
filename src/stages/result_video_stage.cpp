#include "stages/result_video_stage.h"

#include "engine/result_video.h"
#include "stages/result_writers.h"
#include "state/work_dir.h"

namespace zv {

namespace {

void askToStart(int language, Platform& platform) {
  if (language == 1)
    platform.messageBox("Bitte warten!",
                        "Bitte warten während AVI erzeugt wird. OK klicken für Start");
  else
    platform.messageBox("Please wait!",
                        "Please wait while AVI is created. Click OK to start rendering");
}

// The writer the user chooses: the codec dialog comes at once, the own AVI
// writer's compression dialog at the first frame.
std::unique_ptr<ResultWriter> openWriter(const RunPlan& plan, Platform& platform) {
  const std::string path = workDirFile(plan.input.workDir, "thresh.avi");
  const double framePeriod = 1000.0 / plan.input.frameRate;
  if (plan.output.ownAviWriter) return openAviWriterResult(path, framePeriod, platform);
  platform.deleteFile(path);
  return openVideoWriterResult(path, plan.input.frameRate, resultVideoSize(plan), platform);
}

}  // namespace

std::unique_ptr<ResultWriter> askForResultWriter(const RunPlan& plan, Platform& platform) {
  askToStart(plan.output.language, platform);
  return openWriter(plan, platform);
}

}  // namespace zv
