/*
 * Opens the chosen input as a still image or a video and copies its frame rate, count and size
 * into the input record, then reads the second video when one is on. After that it derives the
 * frame geometry, sets LastFrameIndex and puts back the clean frames panel. Any input that is not
 * usable is reported through showInputUnreadable and makes openInput return false before the later
 * steps.
 */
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

void storeInput(const StartOptions& options, InputState& input, TrackingState& tracking,
                const VideoProperties& properties) {
  input.FrameRate = properties.frameRate;
  input.FrameCount = properties.frameCount;
  input.FrameWidth = properties.width;
  input.FrameHeight = properties.height;
  // A video starts with the target at the frame centre, truncated: 1281 x 721 gives (640, 360). A
  // still image keeps the TargetPoint it already had.
  if (!options.StillImageInput)
    tracking.TargetPoint = {static_cast<int>(input.FrameWidth * 0.5),
                            static_cast<int>(input.FrameHeight * 0.5)};
}

void storeSecondVideo(InputState& input, const VideoProperties& second) {
  input.SecondFrameRate = second.frameRate;
  input.SecondFrameCount = second.frameCount;
  input.SecondFrameWidth = static_cast<int>(second.width);
  input.SecondFrameHeight = static_cast<int>(second.height);
}

bool openSecondVideo(const StartOptions& options, InputState& input, Platform& platform) {
  if (!options.SecondVideoOn) {
    // Without a second video only the rate mirrors the main one, so this must run after
    // storeInput. The other second-video fields are left as they are.
    input.SecondFrameRate = input.FrameRate;
    return true;
  }
  const VideoProperties second = readVideoProperties(input.SecondVideoPath);
  if (!second.usable()) {
    showInputUnreadable(options, input, platform, input.SecondVideoPath);
    return false;
  }
  storeSecondVideo(input, second);
  return true;
}

}  // namespace

void showInputUnreadable(const StartOptions& options, const InputState& input, Platform& platform,
                         const std::string& path) {
  // The image wording is chosen only when a still image is the main input; the second video's path
  // always gets the video wording.
  const bool image = options.StillImageInput && path == input.VideoPath;
  showMessage(platform, options.Language, image ? kImageUnreadable : kVideoUnreadable, path);
}

bool openInput(const StartOptions& options, InputState& input, TrackingState& tracking,
               Platform& platform) {
  const VideoProperties properties = options.StillImageInput
                                         ? readStillImageProperties(input.VideoPath)
                                         : readVideoProperties(input.VideoPath);
  if (!properties.usable()) {
    showInputUnreadable(options, input, platform, input.VideoPath);
    return false;
  }
  storeInput(options, input, tracking, properties);
  // A failing second video returns with the main video's fields already stored.
  if (!openSecondVideo(options, input, platform)) return false;
  storeFrameGeometry(input, deriveFrameGeometry(input.FrameWidth, input.FrameHeight));
  // For example, 250 frames give a last index of 249.
  input.LastFrameIndex = input.FrameCount - 1;
  resetFramesPanelBitmaps(input);
  return true;
}

}  // namespace zv
