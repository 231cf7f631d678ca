/*
 * Checks that stabilization has a reference area to work from. referenceCut places the first
 * template's size at the clicked top-left corner and accepts the result only if it lies wholly
 * inside the frame. referenceAreaReady loads that template from the work folder and, when the cut
 * is empty, shows a hint instead of letting the run start.
 */
#include "engine/reference_area.h"

#include <opencv2/imgcodecs.hpp>

#include "state/run_file_names.h"
#include "state/work_dir.h"

namespace zv {

namespace {

void sayNoReferenceArea(int language, RunObserver& observer) {
  // Only language 1 gets the German text; any other value falls through to English.
  if (language == 1) {
    observer.message("Hinweis",
                     "Es wurde kein Referenzbereich gewählt. Ziehen Sie ihn im Fenster "
                     "\"video\" mit zwei Linksklicks auf, bevor Sie eine Taste drücken. Die "
                     "Stabilisierung läuft ohne ihn nicht; es wurde nichts geschrieben.");
    return;
  }
  observer.message("Hint",
                   "No reference area was chosen. Draw it with two left clicks in the window "
                   "\"video\" before pressing a key. The stabilization cannot run without "
                   "it; nothing has been written.");
}

}  // namespace

cv::Rect referenceCut(const RunPlan& plan, cv::Size firstTemplate) {
  const ClickRectangle& c = plan.object.clicked;
  // An incomplete click, or one with no width or height, yields an empty rectangle.
  if (!plan.object.clickedComplete || c.right <= c.left || c.bottom <= c.top) return {};
  if (firstTemplate.width <= 0 || firstTemplate.height <= 0) return {};
  const cv::Rect cut({c.left, c.top}, firstTemplate);
  const cv::Rect frame(0, 0, static_cast<int>(plan.input.frameWidth),
                       static_cast<int>(plan.input.frameHeight));
  // The intersection equals the cut only when the cut lies fully inside the frame. In a 640x480
  // frame, a click at (600,10) with a 64x32 template reaches x 664, so the intersection is only 40
  // wide and an empty rectangle is returned.
  return (cut & frame) == cut ? cut : cv::Rect();
}

cv::Mat loadFirstTemplate(const std::string& workDir) {
  // imread returns an empty Mat for a missing file, whose 0x0 size makes referenceCut return an
  // empty rectangle.
  return cv::imread(workDirFile(workDir, kTemplateFile), cv::IMREAD_COLOR);
}

bool referenceAreaReady(const RunPlan& plan, RunObserver& observer) {
  if (!referenceCut(plan, loadFirstTemplate(plan.input.workDir).size()).empty()) return true;
  sayNoReferenceArea(plan.output.language, observer);
  return false;
}

}  // namespace zv
