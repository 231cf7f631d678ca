#include "panels/video_pointer.h"

#include <utility>

#include "panels/panel_context.h"
#include "panels/stroke_marking.h"
#include "state/color_pick_tool.h"
#include "ui/windows.h"

namespace zv {
namespace {

bool insideFrame(const AppState& app, int x, int y) {
  return x >= 0 && y >= 0 && static_cast<float>(x) < app.FrameWidth &&
         static_cast<float>(y) < app.FrameHeight;
}

// The second corner; when it lies left of or above the first, the two swap.
void setSecondCorner(ClickRectangle& r, int x, int y) {
  r.right = x;
  r.bottom = y;
  if (x < r.left) std::swap(r.left, r.right);
  if (y < r.top) std::swap(r.top, r.bottom);
}

void onMove(AppState& app, int x, int y, int flags) {
  const bool inside = insideFrame(app, x, y);
  app.PointerPos = inside ? cv::Point(x, y) : app.StrokeStart;
  if (app.ClickRectState == 1 && app.MagnifyMode == 2) {
    const bool small = y - app.ClickRect.top < 11 || x - app.ClickRect.left < 11;
    app.MagnifierPreviewOn = small ? 0 : 1;
    if (!small) app.ClickRect.right = x;
  }
  if (flags & kFlagLeftButton) {
    app.LeftDragging = 1;
    if (app.RunMode == kSecondColorMode && inside) {
      markStrokeSegment(app.GridA, app.StrokeStart, app.PointerPos, app.StrokePoints);
      app.StrokeStart = {x, y};
    }
  }
  if ((flags & kFlagRightButton) && app.AltRightHeld == 1 && app.ClearLatch == 0) {
    app.StrokePoints.clear();
    app.ClearLatch = 1;
  }
}

void onLeftDown(AppState& app, int x, int y, int flags) {
  if (flags & kFlagCtrl) {
    if (app.RunMode == kSecondColorMode) {
      app.ColorizeTool = kSecondModeCtrlClick;
    } else {
      app.MoveClickSet = 1;
      app.MoveClickPoint = {x, y};
    }
  }
  if (!(flags & kFlagLeftButton)) return;
  if (app.RunMode == kSecondColorMode) {
    app.StrokeStart = {x, y};
    app.LeftDragging = 1;
  } else if (app.RunMode != kWorkshop) {
    clickRectStep(app, x, y);
  }
}

// The workshop and the second colour mode build their rectangle with the
// right button; it stays in state 1, the workshop takes it from there.
void rightClickRectStep(AppState& app, int x, int y) {
  if (app.ClickRectState == 0) {
    app.ClickRect.left = x;
    app.ClickRect.top = y;
  } else if (app.ClickRectState == 1) {
    setSecondCorner(app.ClickRect, x, y);
  }
  app.ClickRectState = 1;
}

void onRightDown(AppState& app, int x, int y, int flags) {
  if (flags & kFlagCtrl) {
    app.ColorizeTool = kPickVideoColor;
    app.CtrlRightHeld = 1;
  }
  if (flags & kFlagAlt) app.AltRightHeld = 1;
  const bool plainRight = (flags & kFlagRightButton) && app.AltRightHeld == 0;
  const bool rectangleMode = app.RunMode == kWorkshop || app.RunMode == kSecondColorMode;
  if (plainRight && rectangleMode && app.CtrlRightHeld == 0) rightClickRectStep(app, x, y);
  if (plainRight && !rectangleMode && app.ColorizeTool == kNoColorPick) {
    app.TargetPoint = {x, y};
    app.TargetPointSet = 1;
  }
  app.CtrlRightHeld = 0;
}

}  // namespace

void clickRectStep(AppState& app, int x, int y) {
  ClickRectangle& r = app.ClickRect;
  if (app.ClickRectState == 1) {
    setSecondCorner(r, x, y);
    if (app.RunMode < kStabilizationReference) {
      if ((r.right - r.left) % 2 != 0) r.right -= 1;
      if ((r.bottom - r.top) % 2 != 0) r.bottom -= 1;
    }
    app.ClickRectState = 2;
    return;
  }
  if (app.ClickRectState == 2) {
    app.MagnifierPreviewOn = 0;
    r.right = -1;
  }
  // A new first corner also ends any fixed effect area of the old rectangle.
  app.EffectAreaFixed = 0;
  r.left = x;
  r.top = y;
  app.ClickRectState = 1;
}

void applyVideoPointer(AppState& app, int event, int x, int y, int flags) {
  switch (event) {
    case kMouseMove:
      onMove(app, x, y, flags);
      break;
    case kLeftDown:
      onLeftDown(app, x, y, flags);
      break;
    case kRightDown:
      onRightDown(app, x, y, flags);
      break;
    case kLeftUp:
      app.LeftDragging = 0;
      app.LeftReleased = 2;
      break;
    case kRightUp:
      app.ClearLatch = 0;
      app.AltRightHeld = 0;
      break;
    default:
      break;
  }
}

void onVideoPointer(int event, int x, int y, int flags, void* userdata) {
  auto* context = static_cast<PanelContext*>(userdata);
  if (context != nullptr && context->app != nullptr)
    applyVideoPointer(*context->app, event, x, y, flags);
}

void onVideoClick(int event, int x, int y, int, void* userdata) {
  auto* context = static_cast<PanelContext*>(userdata);
  if (event != kLeftDown || context == nullptr || context->app == nullptr) return;
  context->app->PickedPoint = {x, y};
  context->app->PickedPointSet = 1;
}

}  // namespace zv
