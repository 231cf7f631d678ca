#include "stages/color_setup.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "effects/colorize.h"
#include "effects/emphasize.h"
#include "engine/set_up_pictures.h"
#include "media/deinterlace.h"
#include "media/frame_grabber.h"
#include "panels/color_panel_controls.h"
#include "panels/panel_context.h"
#include "panels/panel_drawing.h"
#include "panels/panel_window.h"
#include "panels/rectangle_rules.h"
#include "panels/video_pointer.h"
#include "stages/run_frames.h"
#include "state/color_pick_tool.h"
#include "state/run_file_names.h"
#include "tracking/selection_marks.h"
#include "tracking/selection_rules.h"

namespace zv {

namespace {

const cv::Scalar kRed(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0), kWhite(255, 255, 255);

struct SetupStage {
  SetupStage(AppState& a, Windows& w, Platform& p) : app(a), windows(w), context{&a, &p} {}
  AppState& app;
  Windows& windows;
  PanelContext context;
  FrameGrabber grabber{kGrabberFrame};
  cv::Mat frame;  // the chosen frame, without marks
  int frameIndex = -1;
  cv::Rect areaPlacedFor;  // the rectangle the search limit area was last placed around
};

bool rectangleDrawn(const AppState& app) {
  return app.ClickRectState == 2 && app.ClickRect.right > app.ClickRect.left &&
         app.ClickRect.bottom > app.ClickRect.top;
}

// ClickRect with both ends included, as the previews cover it.
cv::Rect previewArea(const AppState& app) {
  const ClickRectangle& c = app.ClickRect;
  return {c.left, c.top, c.right - c.left + 1, c.bottom - c.top + 1};
}

PanelKey effectPanel(const AppState& app) {
  return app.EmphasizeOn ? PanelKey::kColorSettings : PanelKey::kColorizeSettings;
}

// The frame at CurrentFrame, one field scaled back with Deinterlace.
void loadFrame(SetupStage& s) {
  AppState& app = s.app;
  if (s.frameIndex == app.CurrentFrame && !s.frame.empty()) return;
  const cv::Mat f = loadSetUpFrame(app, s.grabber, app.CurrentFrame);
  if (f.empty()) return;  // the previous frame stays on show
  s.frame = app.Deinterlace ? deinterlaceFrame(f, app.FieldOrder) : f;
  s.frameIndex = app.CurrentFrame;
}

// The colour set with the colour being picked.
cv::Mat emphasisPreview(const AppState& app, const cv::Mat& frame) {
  const ColorLookup set = colorLookup({app.KeyListBlue, app.KeyListGreen, app.KeyListRed});
  const ColorLookup lookup =
      withPick(set, {app.KeyBlue, app.KeyGreen, app.KeyRed},
               {app.KeyToleranceBlue, app.KeyToleranceGreen, app.KeyToleranceRed});
  return emphasizePreview(frame, previewArea(app), lookup, app.KeyListMode);
}

// A Ctrl + right click on the colorize panel picks the colour under
// the pointer on the panel; then the stored rules and the rule being edited.
cv::Mat colorizePreview(AppState& app, const cv::Mat& frame) {
  if (app.ColorizeTool == kPickPanelColor) {
    const PanelWindow panel = catalogPanel(PanelKey::kColorizeSettings, app);
    const cv::Mat background = cv::imread(app.PanelImagePaths[panel.background], cv::IMREAD_COLOR);
    const cv::Point p = app.ColorPanelPointer;
    if (!background.empty() && cv::Rect(0, 0, background.cols, background.rows).contains(p)) {
      const cv::Vec3b c = background.at<cv::Vec3b>(p);
      app.KeyBlue = c[0], app.KeyGreen = c[1], app.KeyRed = c[2];
      syncRowsFromSettings(app, PanelKey::kColorizeSettings);
    }
    app.ColorizeTool = kNoColorPick;
  }
  std::vector<ColorizeRule> rules = colorizeRules(app.ColorizeRules, app.ColorizeRuleCount);
  rules.push_back({app.KeyBlue, app.KeyGreen, app.KeyRed, app.ColorizeGreyLevel,
                   app.ColorizeGreyRange, (app.KeyBlue + app.KeyGreen + app.KeyRed) / 3});
  cv::Mat image = frame.clone();
  colorizeArea(image, frame, previewArea(app), rules, app.ColorizeGreyLimit);
  return image;
}

void centreCross(cv::Mat& image, cv::Point a, cv::Point b) {
  const cv::Point c = a + (b - a) / 2;
  for (int d = 0; d < 2; ++d) {  // twice, one pixel apart: a 2-pixel stroke
    cv::line(image, c + cv::Point(-5, d), c + cv::Point(5, d), kGreen, 1, cv::LINE_8);
    cv::line(image, c + cv::Point(d, -5), c + cv::Point(d, 5), kGreen, 1, cv::LINE_8);
  }
}

// The target cross, the rectangle being drawn or drawn, and
// the prompt while no rectangle is complete.
void drawMarks(const AppState& app, cv::Mat& image) {
  if (app.TargetPointSet) {
    const cv::Point t = app.TargetPoint;
    cv::line(image, t - cv::Point(15, 0), t + cv::Point(15, 0), kRed, 1, cv::LINE_8);
    cv::line(image, t - cv::Point(0, 15), t + cv::Point(0, 15), kRed, 1, cv::LINE_8);
  }
  const cv::Point first(app.ClickRect.left, app.ClickRect.top);
  if (app.ClickRectState == 1 || app.ClickRectState == 2) {
    const cv::Point second = app.ClickRectState == 2
                                 ? cv::Point(app.ClickRect.right, app.ClickRect.bottom)
                                 : app.PointerPos;
    cv::rectangle(image, first, second, kGreen, 1, cv::LINE_8);
    centreCross(image, first, second);
  }
  if (app.ClickRectState != 2) {
    const cv::Point at(10, image.rows - 10);
    cv::putText(image, "select template via 2 left clicks", at - cv::Point(1, 1),
                cv::FONT_HERSHEY_COMPLEX_SMALL, 0.6, kBlack, 1, cv::LINE_AA);
    cv::putText(image, "select template via 2 left clicks", at, cv::FONT_HERSHEY_COMPLEX_SMALL, 0.6,
                kWhite, 1, cv::LINE_AA);
  }
}

// Where the colour under the pointer is written on the effect panels: the
// free space at the bottom right, beside the controls.
cv::Point probeOrigin(const AppState& app) {
  return app.EmphasizeOn ? cv::Point(560, 133) : cv::Point(560, 233);
}

// The red, green and blue values of the frame under the pointer in
// "video", from which the user takes the colours to pick.
std::string colorUnderPointer(const AppState& app, const cv::Mat& frame) {
  const cv::Point p = app.PointerPos;
  if (!cv::Rect({}, frame.size()).contains(p)) return "";
  const cv::Vec3b c = frame.at<cv::Vec3b>(p);
  return std::to_string(c[2]) + "," + std::to_string(c[1]) + "," + std::to_string(c[0]);
}

// With the search limit on, a newly drawn rectangle brings the search limit
// area around it, as in the template selection; the sliders move it from
// there, and an area too large for the frame or too small for the rectangle
// is brought back in line on every pass.
void keepSearchAreaInLine(SetupStage& s) {
  AppState& app = s.app;
  if (!app.SearchLimitOn) return;
  const bool drawn = rectangleDrawn(app);
  const cv::Rect rect(cv::Point(app.ClickRect.left, app.ClickRect.top),
                      cv::Point(app.ClickRect.right, app.ClickRect.bottom));
  const SearchLimitArea before{app.SearchAreaLeft, app.SearchAreaTop, app.SearchAreaWidth,
                               app.SearchAreaHeight};
  SearchLimitArea a = before;
  if (drawn && rect != s.areaPlacedFor) {
    s.areaPlacedFor = rect;
    a = searchAreaAroundTemplate(rect, app.FrameWidth, app.FrameHeight);
  }
  a = keepSearchAreaValid(a, app.FrameWidth, app.FrameHeight, drawn ? rect.size() : cv::Size());
  if (a.left == before.left && a.top == before.top && a.width == before.width &&
      a.height == before.height)
    return;
  app.SearchAreaLeft = a.left;
  app.SearchAreaTop = a.top;
  app.SearchAreaWidth = a.width;
  app.SearchAreaHeight = a.height;
  syncRowsFromSettings(app, PanelKey::kBlockMatcher);
}

// One pass: the effect's preview with the marks in "video", and the panels
// with the colour under the pointer.
void showPass(SetupStage& s) {
  AppState& app = s.app;
  keepSearchAreaInLine(s);
  cv::Mat preview = s.frame.clone();
  if (app.EmphasizeOn && rectangleDrawn(app)) preview = emphasisPreview(app, s.frame);
  if (!app.EmphasizeOn && rectangleDrawn(app)) preview = colorizePreview(app, s.frame);
  drawMarks(app, preview);
  if (app.SearchLimitOn)
    drawSearchArea(
        preview, {app.SearchAreaLeft, app.SearchAreaTop, app.SearchAreaWidth, app.SearchAreaHeight},
        app.Language == 1 ? "Suchbereich" : "search area");
  s.windows.show("video", preview);
  s.windows.setMouseCallback("video", onVideoPointer, &s.context);
  if (app.MoveClickSet) {
    s.windows.move("video", app.MoveClickPoint.x - app.TargetPoint.x,
                   app.MoveClickPoint.y - app.TargetPoint.y);
    app.MoveClickSet = 0;
  }
  showPanelWindow(catalogPanel(PanelKey::kBlockMatcher, app), s.context, s.windows);
  const std::string probe = colorUnderPointer(app, s.frame);
  showPanelWindow(catalogPanel(effectPanel(app), app), s.context, s.windows, [&](cv::Mat& panel) {
    if (!probe.empty()) drawPanelText(panel, probe, probeOrigin(app));
  });
}

// After the loop: the chosen frame as image.bmp and, with a complete
// rectangle, the template as image1.bmp.
void saveFiles(const SetupStage& s) {
  const AppState& app = s.app;
  if (s.frame.empty()) return;
  const bool complete = app.ClickRectState == 2;
  writeSetUpPictures(app.WorkDir, s.frame,
                     complete ? objectCut(app.ClickRect, false, s.frame.size()) : cv::Rect());
}

// With no colorize rule yet and none being edited, the rule being edited
// starts as one that shows: an orange paint over the whole grey band, for
// pixels whose channels differ by at most 40 (a grey of real footage is
// seldom exactly grey). The preview shows it on the drawn rectangle; the
// panel changes it.
void setColorizeStartRule(AppState& app) {
  app.KeyRed = 230, app.KeyGreen = 120, app.KeyBlue = 20;
  app.ColorizeGreyLevel = 128;
  app.ColorizeGreyRange = 128;
  if (app.ColorizeGreyLimit == 0) app.ColorizeGreyLimit = 40;
  syncRowsFromSettings(app, PanelKey::kColorizeSettings);
}

// The start values of the template panel, as in the template selection.
void setStartValues(AppState& app) {
  app.SearchAreaLeft = static_cast<int>(app.FrameWidth * 0.5 - 1);
  app.SearchAreaTop = static_cast<int>(app.FrameHeight * 0.5 - 1);
  app.TemplateMaxWidth = static_cast<int>(app.FrameWidth);
  app.TemplateMinWidth = 21;
  app.TemplateRefreshFrames = 5;
  app.SampleStep = app.SearchStep = app.RotationSteps = 5;
  syncRowsFromSettings(app, PanelKey::kBlockMatcher);
  if (app.ColorizeOn && app.ColorizeRuleCount == 0 && app.ColorizeGreyRange == 0)
    setColorizeStartRule(app);
}

// The run paints what the preview showed: with no rule added, the rule being
// edited becomes the run's rule (a rule with an empty band paints nothing
// and is left out).
void keepRuleBeingEdited(AppState& app) {
  if (!app.ColorizeOn || app.ColorizeRuleCount != 0 || app.ColorizeGreyRange <= 0) return;
  appendEditedColorizeRule(app);
}

}  // namespace

void runColorSetup(AppState& app, Windows& windows, Platform& platform) {
  if (!app.WorkDir.empty())
    platform.deleteFile(app.WorkDir + "/" +
                        (app.EmphasizeOn ? kEmphasizeVideoFile : kColorizeVideoFile));
  SetupStage s(app, windows, platform);
  openRunGrabber(app, s.grabber);
  setStartValues(app);
  try {
    for (;;) {
      loadFrame(s);
      if (!s.frame.empty()) showPass(s);
      if ((windows.waitKey(10) != -1 && !refuseSmallRectangle(app, platform)) ||
          windows.closeRequested())
        break;
    }
    if (!windows.closeRequested()) {
      saveFiles(s);
      keepRuleBeingEdited(app);
    }
  } catch (const cv::Exception& e) {
    std::cerr << "colour set-up: " << e.what() << std::endl;
  }
  app.MatchThreshold = static_cast<float>((1000 - app.MatchAccuracy) * 0.001 + 0.0000001);
  closeGrabber(s.grabber);
  windows.destroyAll();
}

}  // namespace zv
