#include "app/input_opening.h"

#include "app/frame_geometry.h"
#include "app/messages.h"
#include "app/panel_bitmap_resets.h"
#include "media/video_properties.h"

namespace zv {

namespace {

const Message kVideoUnreadable{
    {"hint", "This video cannot be opened, so the run ends:\n"},
    {"Hinweis", "Dieses Video kann nicht geöffnet werden, daher endet der Lauf:\n"}};
const Message kImageUnreadable{
    {"hint", "This image cannot be opened, so the run ends:\n"},
    {"Hinweis", "Dieses Bild kann nicht geöffnet werden, daher endet der Lauf:\n"}};

void storeInput(AppState& app, const VideoProperties& input) {
  app.input.FrameRate = input.frameRate;
  app.input.FrameCount = input.frameCount;
  app.input.FrameWidth = input.width;
  app.input.FrameHeight = input.height;
  if (!app.options.StillImageInput)
    app.tracking.TargetPoint = {static_cast<int>(app.input.FrameWidth * 0.5),
                                static_cast<int>(app.input.FrameHeight * 0.5)};
}

void storeSecondVideo(AppState& app, const VideoProperties& second) {
  app.input.SecondFrameRate = second.frameRate;
  app.input.SecondFrameCount = second.frameCount;
  app.input.SecondFrameWidth = static_cast<int>(second.width);
  app.input.SecondFrameHeight = static_cast<int>(second.height);
}

bool openSecondVideo(AppState& app, Platform& platform) {
  if (!app.options.SecondVideoOn) {
    app.input.SecondFrameRate = app.input.FrameRate;
    return true;
  }
  const VideoProperties second = readVideoProperties(app.input.SecondVideoPath);
  if (!second.usable()) {
    showInputUnreadable(app, platform, app.input.SecondVideoPath);
    return false;
  }
  storeSecondVideo(app, second);
  return true;
}

}  // namespace

void showInputUnreadable(const AppState& app, Platform& platform, const std::string& path) {
  const bool image = app.options.StillImageInput && path == app.input.VideoPath;
  showMessage(platform, app.options.Language, image ? kImageUnreadable : kVideoUnreadable, path);
}

bool openInput(AppState& app, Platform& platform) {
  const VideoProperties input = app.options.StillImageInput
                                    ? readStillImageProperties(app.input.VideoPath)
                                    : readVideoProperties(app.input.VideoPath);
  if (!input.usable()) {
    showInputUnreadable(app, platform, app.input.VideoPath);
    return false;
  }
  storeInput(app, input);
  if (!openSecondVideo(app, platform)) return false;
  storeFrameGeometry(app, deriveFrameGeometry(app.input.FrameWidth, app.input.FrameHeight));
  app.input.LastFrameIndex = app.input.FrameCount - 1;
  resetFramesPanelBitmaps(app);
  return true;
}

}  // namespace zv
