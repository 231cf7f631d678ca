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
  app.FrameRate = input.frameRate;
  app.FrameCount = input.frameCount;
  app.FrameWidth = input.width;
  app.FrameHeight = input.height;
  if (!app.StillImageInput)
    app.TargetPoint = {static_cast<int>(app.FrameWidth * 0.5),
                       static_cast<int>(app.FrameHeight * 0.5)};
}

void storeSecondVideo(AppState& app, const VideoProperties& second) {
  app.SecondFrameRate = second.frameRate;
  app.SecondFrameCount = second.frameCount;
  app.SecondFrameWidth = static_cast<int>(second.width);
  app.SecondFrameHeight = static_cast<int>(second.height);
}

bool openSecondVideo(AppState& app, Platform& platform) {
  if (!app.SecondVideoOn) {
    app.SecondFrameRate = app.FrameRate;
    return true;
  }
  const VideoProperties second = readVideoProperties(app.SecondVideoPath);
  if (!second.usable()) {
    showInputUnreadable(app, platform, app.SecondVideoPath);
    return false;
  }
  storeSecondVideo(app, second);
  return true;
}

}  // namespace

void showInputUnreadable(const AppState& app, Platform& platform, const std::string& path) {
  const bool image = app.StillImageInput && path == app.VideoPath;
  showMessage(platform, app.Language, image ? kImageUnreadable : kVideoUnreadable, path);
}

bool openInput(AppState& app, Platform& platform) {
  const VideoProperties input = app.StillImageInput ? readStillImageProperties(app.VideoPath)
                                                    : readVideoProperties(app.VideoPath);
  if (!input.usable()) {
    showInputUnreadable(app, platform, app.VideoPath);
    return false;
  }
  storeInput(app, input);
  if (!openSecondVideo(app, platform)) return false;
  storeFrameGeometry(app, deriveFrameGeometry(app.FrameWidth, app.FrameHeight));
  app.LastFrameIndex = app.FrameCount - 1;
  resetFramesPanelBitmaps(app);
  return true;
}

}  // namespace zv
