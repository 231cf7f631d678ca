#include "panels/video_pointer.h"

#include <utility>

#include "panels/panel_context.h"
#include "panels/stroke_marking.h"
#include "state/color_pick_tool.h"
#include "ui/windows.h"

namespace zv {
namespace {

bool insideFrame(const AppState& app, int x, int y) {
  return x >= 0 && y >= 0 && static_cast<float>(x) < app.input.FrameWidth &&
         static_cast<float>(y) < app.input.FrameHeight;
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
  app.interaction.PointerPos = inside ? cv::Point(x, y) : app.interaction.StrokeStart;
  if (app.interaction.ClickRectState == 1 && app.options.MagnifyMode == 2) {
    const bool small =
        y - app.interaction.ClickRect.top < 11 || x - app.interaction.ClickRect.left < 11;
    app.interaction.MagnifierPreviewOn = small ? 0 : 1;
    if (!small) app.interaction.ClickRect.right = x;
  }
  if (flags & kFlagLeftButton) {
    app.interaction.LeftDragging = 1;
    if (app.options.RunMode == kSecondColorMode && inside) {
      markStrokeSegment(app.storage.GridA, app.interaction.StrokeStart, app.interaction.PointerPos,
                        app.interaction.StrokePoints);
      app.interaction.StrokeStart = {x, y};
    }
  }
  if ((flags & kFlagRightButton) && app.interaction.AltRightHeld == 1 &&
      app.interaction.ClearLatch == 0) {
    app.interaction.StrokePoints.clear();
    app.interaction.ClearLatch = 1;
  }
}

void onLeftDown(AppState& app, int x, int y, int flags) {
  if (flags & kFlagCtrl) {
    if (app.options.RunMode == kSecondColorMode) {
      app.interaction.ColorizeTool = kSecondModeCtrlClick;
    } else {
      app.interaction.MoveClickSet = 1;
      app.interaction.MoveClickPoint = {x, y};
    }
  }
  if (!(flags & kFlagLeftButton)) return;
  if (app.options.RunMode == kSecondColorMode) {
    app.interaction.StrokeStart = {x, y};
    app.interaction.LeftDragging = 1;
  } else if (app.options.RunMode != kWorkshop) {
    clickRectStep(app, x, y);
  }
}

// The workshop and the second colour mode build their rectangle with the
// right button; it stays in state 1, the workshop takes it from there.
void rightClickRectStep(AppState& app, int x, int y) {
  if (app.interaction.ClickRectState == 0) {
    app.interaction.ClickRect.left = x;
    app.interaction.ClickRect.top = y;
  } else if (app.interaction.ClickRectState == 1) {
    setSecondCorner(app.interaction.ClickRect, x, y);
  }
  app.interaction.ClickRectState = 1;
}

void onRightDown(AppState& app, int x, int y, int flags) {
  if (flags & kFlagCtrl) {
    app.interaction.ColorizeTool = kPickVideoColor;
    app.interaction.CtrlRightHeld = 1;
  }
  if (flags & kFlagAlt) app.interaction.AltRightHeld = 1;
  const bool plainRight = (flags & kFlagRightButton) && app.interaction.AltRightHeld == 0;
  const bool rectangleMode =
      app.options.RunMode == kWorkshop || app.options.RunMode == kSecondColorMode;
  if (plainRight && rectangleMode && app.interaction.CtrlRightHeld == 0)
    rightClickRectStep(app, x, y);
  if (plainRight && !rectangleMode && app.interaction.ColorizeTool == kNoColorPick) {
    app.tracking.TargetPoint = {x, y};
    app.tracking.TargetPointSet = 1;
  }
  app.interaction.CtrlRightHeld = 0;
}

}  // namespace

void clickRectStep(AppState& app, int x, int y) {
  ClickRectangle& r = app.interaction.ClickRect;
  if (app.interaction.ClickRectState == 1) {
    setSecondCorner(r, x, y);
    if (app.options.RunMode < kStabilizationReference) {
      if ((r.right - r.left) % 2 != 0) r.right -= 1;
      if ((r.bottom - r.top) % 2 != 0) r.bottom -= 1;
    }
    app.interaction.ClickRectState = 2;
    return;
  }
  if (app.interaction.ClickRectState == 2) {
    app.interaction.MagnifierPreviewOn = 0;
    r.right = -1;
  }
  // A new first corner also ends any fixed effect area of the old rectangle.
  app.interaction.EffectAreaFixed = 0;
  r.left = x;
  r.top = y;
  app.interaction.ClickRectState = 1;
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
      app.interaction.LeftDragging = 0;
      app.interaction.LeftReleased = 2;
      break;
    case kRightUp:
      app.interaction.ClearLatch = 0;
      app.interaction.AltRightHeld = 0;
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
  context->app->interaction.PickedPoint = {x, y};
  context->app->interaction.PickedPointSet = 1;
}

}  // namespace zv
