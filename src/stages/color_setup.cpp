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
  SetupStage(AppState& a, Windows& w, Platform& p)
      : app(a), windows(w), context{panelRecords(a), &p} {}
  AppState& app;
  Windows& windows;
  PanelContext context;
  FrameGrabber grabber{kGrabberFrame};
  cv::Mat frame;  // the chosen frame, without marks
  int frameIndex = -1;
  cv::Rect areaPlacedFor;  // the rectangle the search limit area was last placed around
};

bool rectangleDrawn(const AppState& app) {
  return app.interaction.ClickRectState == 2 &&
         app.interaction.ClickRect.right > app.interaction.ClickRect.left &&
         app.interaction.ClickRect.bottom > app.interaction.ClickRect.top;
}

// ClickRect with both ends included, as the previews cover it.
cv::Rect previewArea(const AppState& app) {
  const ClickRectangle& c = app.interaction.ClickRect;
  return {c.left, c.top, c.right - c.left + 1, c.bottom - c.top + 1};
}

PanelKey effectPanel(const AppState& app) {
  return app.options.EmphasizeOn ? PanelKey::kColorSettings : PanelKey::kColorizeSettings;
}

// The frame at CurrentFrame, one field scaled back with Deinterlace.
void loadFrame(SetupStage& s) {
  AppState& app = s.app;
  if (s.frameIndex == app.tracking.CurrentFrame && !s.frame.empty()) return;
  const cv::Mat f = loadSetUpFrame(app.input, s.grabber, app.tracking.CurrentFrame);
  if (f.empty()) return;  // the previous frame stays on show
  s.frame = app.options.Deinterlace ? deinterlaceFrame(f, app.options.FieldOrder) : f;
  s.frameIndex = app.tracking.CurrentFrame;
}

// The colour set with the colour being picked.
cv::Mat emphasisPreview(const AppState& app, const cv::Mat& frame) {
  const ColorLookup set =
      colorLookup({app.panels.KeyListBlue, app.panels.KeyListGreen, app.panels.KeyListRed});
  const ColorLookup lookup = withPick(
      set, {app.panels.KeyBlue, app.panels.KeyGreen, app.panels.KeyRed},
      {app.panels.KeyToleranceBlue, app.panels.KeyToleranceGreen, app.panels.KeyToleranceRed});
  return emphasizePreview(frame, previewArea(app), lookup, app.panels.KeyListMode);
}

// A Ctrl + right click on the colorize panel picks the colour under
// the pointer on the panel; then the stored rules and the rule being edited.
cv::Mat colorizePreview(AppState& app, const cv::Mat& frame) {
  if (app.interaction.ColorizeTool == kPickPanelColor) {
    const PanelWindow panel = catalogPanel(PanelKey::kColorizeSettings, app.options);
    const cv::Mat background =
        cv::imread(app.input.PanelImagePaths[panel.background], cv::IMREAD_COLOR);
    const cv::Point p = app.interaction.ColorPanelPointer;
    if (!background.empty() && cv::Rect(0, 0, background.cols, background.rows).contains(p)) {
      const cv::Vec3b c = background.at<cv::Vec3b>(p);
      app.panels.KeyBlue = c[0], app.panels.KeyGreen = c[1], app.panels.KeyRed = c[2];
      syncRowsFromSettings(panelRecords(app), PanelKey::kColorizeSettings);
    }
    app.interaction.ColorizeTool = kNoColorPick;
  }
  std::vector<ColorizeRule> rules =
      colorizeRules(app.panels.ColorizeRules, app.panels.ColorizeRuleCount);
  rules.push_back({app.panels.KeyBlue, app.panels.KeyGreen, app.panels.KeyRed,
                   app.panels.ColorizeGreyLevel, app.panels.ColorizeGreyRange,
                   (app.panels.KeyBlue + app.panels.KeyGreen + app.panels.KeyRed) / 3});
  cv::Mat image = frame.clone();
  colorizeArea(image, frame, previewArea(app), rules, app.panels.ColorizeGreyLimit);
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
  if (app.tracking.TargetPointSet) {
    const cv::Point t = app.tracking.TargetPoint;
    cv::line(image, t - cv::Point(15, 0), t + cv::Point(15, 0), kRed, 1, cv::LINE_8);
    cv::line(image, t - cv::Point(0, 15), t + cv::Point(0, 15), kRed, 1, cv::LINE_8);
  }
  const cv::Point first(app.interaction.ClickRect.left, app.interaction.ClickRect.top);
  if (app.interaction.ClickRectState == 1 || app.interaction.ClickRectState == 2) {
    const cv::Point second =
        app.interaction.ClickRectState == 2
            ? cv::Point(app.interaction.ClickRect.right, app.interaction.ClickRect.bottom)
            : app.interaction.PointerPos;
    cv::rectangle(image, first, second, kGreen, 1, cv::LINE_8);
    centreCross(image, first, second);
  }
  if (app.interaction.ClickRectState != 2) {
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
  return app.options.EmphasizeOn ? cv::Point(560, 133) : cv::Point(560, 233);
}

// The red, green and blue values of the frame under the pointer in
// "video", from which the user takes the colours to pick.
std::string colorUnderPointer(const AppState& app, const cv::Mat& frame) {
  const cv::Point p = app.interaction.PointerPos;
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
  if (!app.options.SearchLimitOn) return;
  const bool drawn = rectangleDrawn(app);
  const cv::Rect rect(cv::Point(app.interaction.ClickRect.left, app.interaction.ClickRect.top),
                      cv::Point(app.interaction.ClickRect.right, app.interaction.ClickRect.bottom));
  const SearchLimitArea before{app.tracking.SearchAreaLeft, app.tracking.SearchAreaTop,
                               app.tracking.SearchAreaWidth, app.tracking.SearchAreaHeight};
  SearchLimitArea a = before;
  if (drawn && rect != s.areaPlacedFor) {
    s.areaPlacedFor = rect;
    a = searchAreaAroundTemplate(rect, app.input.FrameWidth, app.input.FrameHeight);
  }
  a = keepSearchAreaValid(a, app.input.FrameWidth, app.input.FrameHeight,
                          drawn ? rect.size() : cv::Size());
  if (a.left == before.left && a.top == before.top && a.width == before.width &&
      a.height == before.height)
    return;
  app.tracking.SearchAreaLeft = a.left;
  app.tracking.SearchAreaTop = a.top;
  app.tracking.SearchAreaWidth = a.width;
  app.tracking.SearchAreaHeight = a.height;
  syncRowsFromSettings(panelRecords(app), PanelKey::kBlockMatcher);
}

// One pass: the effect's preview with the marks in "video", and the panels
// with the colour under the pointer.
void showPass(SetupStage& s) {
  AppState& app = s.app;
  keepSearchAreaInLine(s);
  cv::Mat preview = s.frame.clone();
  if (app.options.EmphasizeOn && rectangleDrawn(app)) preview = emphasisPreview(app, s.frame);
  if (!app.options.EmphasizeOn && rectangleDrawn(app)) preview = colorizePreview(app, s.frame);
  drawMarks(app, preview);
  if (app.options.SearchLimitOn)
    drawSearchArea(preview,
                   {app.tracking.SearchAreaLeft, app.tracking.SearchAreaTop,
                    app.tracking.SearchAreaWidth, app.tracking.SearchAreaHeight},
                   app.options.Language == 1 ? "Suchbereich" : "search area");
  s.windows.show("video", preview);
  s.windows.setMouseCallback("video", onVideoPointer, &s.context);
  if (app.interaction.MoveClickSet) {
    s.windows.move("video", app.interaction.MoveClickPoint.x - app.tracking.TargetPoint.x,
                   app.interaction.MoveClickPoint.y - app.tracking.TargetPoint.y);
    app.interaction.MoveClickSet = 0;
  }
  showPanelWindow(catalogPanel(PanelKey::kBlockMatcher, app.options), s.context, s.windows);
  const std::string probe = colorUnderPointer(app, s.frame);
  showPanelWindow(catalogPanel(effectPanel(app), app.options), s.context, s.windows,
                  [&](cv::Mat& panel) {
                    if (!probe.empty()) drawPanelText(panel, probe, probeOrigin(app));
                  });
}

// After the loop: the chosen frame as image.bmp and, with a complete
// rectangle, the template as image1.bmp.
void saveFiles(const SetupStage& s) {
  const AppState& app = s.app;
  if (s.frame.empty()) return;
  const bool complete = app.interaction.ClickRectState == 2;
  writeSetUpPictures(
      app.input.WorkDir, s.frame,
      complete ? objectCut(app.interaction.ClickRect, false, s.frame.size()) : cv::Rect());
}

// With no colorize rule yet and none being edited, the rule being edited
// starts as one that shows: an orange paint over the whole grey band, for
// pixels whose channels differ by at most 40 (a grey of real footage is
// seldom exactly grey). The preview shows it on the drawn rectangle; the
// panel changes it.
void setColorizeStartRule(AppState& app) {
  app.panels.KeyRed = 230, app.panels.KeyGreen = 120, app.panels.KeyBlue = 20;
  app.panels.ColorizeGreyLevel = 128;
  app.panels.ColorizeGreyRange = 128;
  if (app.panels.ColorizeGreyLimit == 0) app.panels.ColorizeGreyLimit = 40;
  syncRowsFromSettings(panelRecords(app), PanelKey::kColorizeSettings);
}

// The start values of the template panel, as in the template selection.
void setStartValues(AppState& app) {
  app.tracking.SearchAreaLeft = static_cast<int>(app.input.FrameWidth * 0.5 - 1);
  app.tracking.SearchAreaTop = static_cast<int>(app.input.FrameHeight * 0.5 - 1);
  app.tracking.TemplateMaxWidth = static_cast<int>(app.input.FrameWidth);
  app.tracking.TemplateMinWidth = 21;
  app.tracking.TemplateRefreshFrames = 5;
  app.panels.SampleStep = app.panels.SearchStep = app.panels.RotationSteps = 5;
  syncRowsFromSettings(panelRecords(app), PanelKey::kBlockMatcher);
  if (app.options.ColorizeOn && app.panels.ColorizeRuleCount == 0 &&
      app.panels.ColorizeGreyRange == 0)
    setColorizeStartRule(app);
}

// The run paints what the preview showed: with no rule added, the rule being
// edited becomes the run's rule (a rule with an empty band paints nothing
// and is left out).
void keepRuleBeingEdited(AppState& app) {
  if (!app.options.ColorizeOn || app.panels.ColorizeRuleCount != 0 ||
      app.panels.ColorizeGreyRange <= 0)
    return;
  appendEditedColorizeRule(panelRecords(app));
}

}  // namespace

void runColorSetup(AppState& app, Windows& windows, Platform& platform) {
  if (!app.input.WorkDir.empty())
    platform.deleteFile(app.input.WorkDir + "/" +
                        (app.options.EmphasizeOn ? kEmphasizeVideoFile : kColorizeVideoFile));
  SetupStage s(app, windows, platform);
  openRunGrabber(app.options, app.input, s.grabber);
  setStartValues(app);
  try {
    for (;;) {
      loadFrame(s);
      if (!s.frame.empty()) showPass(s);
      if ((windows.waitKey(10) != -1 &&
           !refuseSmallRectangle(app.interaction, app.options.Language, platform)) ||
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
  app.tracking.MatchThreshold =
      static_cast<float>((1000 - app.tracking.MatchAccuracy) * 0.001 + 0.0000001);
  closeGrabber(s.grabber);
  windows.destroyAll();
}

}  // namespace zv
