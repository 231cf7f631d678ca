#include "app/frame_processing.h"

#include <iostream>

#include "app/messages.h"
#include "app/run_conditions.h"
#include "media/video_properties.h"
#include "stages/reference_stabilization_stage.h"
#include "stages/tracking_run_stage.h"
#include "stages/zoom_rotation_stage.h"

namespace zv {

namespace {

const Message kReferenceStabilizationDeprecated{
    {"Hint", "This stabilization method is deprecated. Use 'detect zoom & rotation' instead."},
    {"Hinweis",
     "Diese Stabilisierungsmethode ist veraltet. Verwenden Sie stattdessen 'Drehung und Zoom "
     "erkennen'."}};

}  // namespace

int runFrameProcessing(AppState& app, Windows& windows, Platform& platform) {
  if (runsZoomRotationStabilization(app))
    return runZoomRotationStabilization(app, windows, platform);
  const bool tracking = runsTrackingLoop(app);
  if (!tracking && !runsReferenceStabilization(app)) return 0;
  // The reference-area method is kept for old habits; the user is pointed to
  // its successor before its loop opens the video.
  if (!tracking) showMessage(platform, app.Language, kReferenceStabilizationDeprecated);
  // Checked before either loop starts, so that the position files keep only
  // their header lines when the video has become unreadable.
  if (!readVideoProperties(app.VideoPath).opened) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return kExitVideoUnreadable;
  }
  return tracking ? runTrackingLoop(app, windows, platform)
                  : runReferenceStabilization(app, windows, platform);
}

}  // namespace zv
