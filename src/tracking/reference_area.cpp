/*
 * Finds and checks the reference area of the stabilization: a rectangle of the first template's
 * size at the top-left corner of the click rectangle, wholly inside the frame. referenceAreaReady
 * loads that template from WorkDir and shows a German or English hint through the platform when no
 * area results.
 */
#include "tracking/reference_area.h"

#include <opencv2/imgcodecs.hpp>

#include "state/run_file_names.h"

namespace zv {

namespace {

void showNoReferenceArea(int language, Platform& platform) {
  // Language 1 gets German, any other value English.
  if (language == 1) {
    platform.messageBox("Hinweis",
                        "Es wurde kein Referenzbereich gewählt. Ziehen Sie ihn im Fenster "
                        "\"video\" mit zwei Linksklicks auf, bevor Sie eine Taste drücken. Die "
                        "Stabilisierung läuft ohne ihn nicht; es wurde nichts geschrieben.");
    return;
  }
  platform.messageBox("Hint",
                      "No reference area was chosen. Draw it with two left clicks in the window "
                      "\"video\" before pressing a key. The stabilization cannot run without "
                      "it; nothing has been written.");
}

}  // namespace

cv::Rect referenceCut(const AppState& app, cv::Size firstTemplate) {
  const ClickRectangle& c = app.ClickRect;
  // Only ClickRectState 2 with a click rectangle of positive size yields an area.
  if (app.ClickRectState != 2 || c.right <= c.left || c.bottom <= c.top) return {};
  // A template that failed to load has size 0 and yields an empty rectangle.
  if (firstTemplate.width <= 0 || firstTemplate.height <= 0) return {};
  // Only the click's top-left corner is used; the size is the template's.
  const cv::Rect cut({c.left, c.top}, firstTemplate);
  const cv::Rect frame(0, 0, static_cast<int>(app.FrameWidth), static_cast<int>(app.FrameHeight));
  // The intersection equals the cut only when it lies inside: x 600 and width 60 in a 640 frame
  // give an empty rectangle.
  return (cut & frame) == cut ? cut : cv::Rect();
}

cv::Mat loadFirstTemplate(const AppState& app) {
  return cv::imread(app.WorkDir + "/" + kTemplateFile, cv::IMREAD_COLOR);
}

bool referenceAreaReady(const AppState& app, Platform& platform) {
  if (!referenceCut(app, loadFirstTemplate(app).size()).empty()) return true;
  showNoReferenceArea(app.Language, platform);
  return false;
}

}  // namespace zv
