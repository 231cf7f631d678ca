// The plan of one run: everything the engine needs to carry out a run, as a
// plain value. The interactive program builds it when the set-up ends; the
// command line reads it from a plan file. Nothing of the run reads the
// interactive program's record after the plan is made.
#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "media/video_sink.h"
#include "state/click_rectangle.h"
#include "state/field_order.h"
#include "state/grey_threshold.h"
#include "state/magnify_shape.h"
#include "state/run_modes.h"
#include "state/script_background.h"
#include "state/size_following.h"
#include "state/track_status.h"

namespace zv {

// The video (or still image) the run reads and where its results go.
struct InputPlan {
  std::string videoPath;
  std::string workDir;  // the folder of the results, with its closing slash
  double frameRate = 0.0;
  int frameCount = 0;      // frames the container announces
  int lastFrameIndex = 0;  // the largest frame index the sliders offered
  float frameWidth = 0.0f;
  float frameHeight = 0.0f;
  bool mpeg2Stream = false;  // read as an MPEG-2 stream by the frame server
  bool stillImage = false;
  bool deinterlace = false;
  FieldOrder fieldOrder = FieldOrder::kTopFirst;
};

enum class TrackerKind {
  kNone,        // the run has no tracker (stabilization, workshop)
  kThreshold,   // centroid of the pixels inside a colour box
  kEdge,        // centroid of the edge pixels
  kTemplate,    // OpenCV's template matching
  kMatcher,     // the sub-sampled matcher
  kMultiPoint,  // centroid or extreme points of a grey threshold
};

// The colour box of the threshold tracker, inclusive bounds 0..256.
struct ColorBoxPlan {
  int redMin = 0, greenMin = 0, blueMin = 0;
  int redMax = 0, greenMax = 0, blueMax = 0;
};

// The tracker and all its settings.
struct TrackerPlan {
  TrackerKind kind = TrackerKind::kNone;

  // The search limit: the template trackers search only inside searchArea,
  // the centroid trackers measure only inside the clicked area around the
  // last point.
  bool searchLimit = false;
  cv::Rect searchArea;

  // Template trackers: the zoom search, the match threshold, the sizes the
  // template may take and how often it is refreshed.
  ZoomSearch zoomSearch = ZoomSearch::kOff;
  float zoomMax = 0.0f;
  float zoomMin = 0.0f;
  float matchThreshold = 0.0f;
  int templateMaxWidth = 0;
  int templateMinWidth = 0;
  int templateRefreshFrames = 0;
  bool fixedTemplate = false;

  // The sub-sampled matcher's grid and search.
  int sampleSpacing = 0;
  int searchSpacing = 0;
  int rotationSteps = 0;
  bool lineSearch = false;
  bool adaptiveSpacing = false;
  bool spacingFloor = false;

  // Centroid trackers.
  ColorBoxPlan colorBox;
  int cannyLow = 0;
  int cannyHigh = 0;
  GreyThreshold greyVariant = GreyThreshold::kAbsolute;
  bool brightObject = false;
  int greyThreshold = 0;  // 0..1000
  // Slopes and mass of the extreme points instead of the centroid.
  bool slopeMass = false;
  bool slopeMassCircle = false;  // multi-point: search inside a circle
  cv::Point circleCentre;
  int circleRadius = 0;
  int levelLimitTenths = 0;    // plausibility: horizontal axis
  int uprightLimitTenths = 0;  // plausibility: vertical axis
  int massPercent = 0;         // plausibility: mass in percent of the width
  // The object's height in the set-up preview; the overlay scales by it.
  float referenceHeight = 1.0f;
};

// Where the object is when the run starts, and where it should be.
struct ObjectPlan {
  cv::Point startPoint;     // the tracked point at the end of the set-up
  cv::Point previousPoint;  // the point before it
  cv::Point reportedPoint;  // the point the records start from
  cv::Point previousReportedPoint;
  float measuredZoom = 1.0f;   // the object's scale against the set-up
  cv::Point targetPoint;       // where the object should stay
  cv::Point targetOffsetBase;  // the overlay's offset fixed by the set-up
  TrackStatus startStatus = kTrackFound;
  cv::Size searchWindow;  // the template trackers' first search window
  // The frame the template is cut from (the set-up's frame slider); -1: the
  // first frame of the clip that is not one flat colour.
  int startFrame = -1;
  // The rectangle clicked in "video" during the set-up, and whether both of
  // its corners were set.
  ClickRectangle clicked;
  bool clickedComplete = false;
};

// The effects on the object.
struct EffectsPlan {
  bool mosaic = false;
  int mosaicCell = 5;  // cell edge in pixels
  MagnifyShape magnifyMode = kMagnifyOff;
  int magnifyVariant = 1;
  int magnifyTenths = 0;  // magnification times ten
  bool emphasize = false;
  std::vector<int> emphasizeBlue;  // the chosen colours, one list per channel
  std::vector<int> emphasizeGreen;
  std::vector<int> emphasizeRed;
  bool greyChosenColours = false;  // the chosen colours turn grey, not the others
  bool colorize = false;
  std::vector<int> colorizeRules;  // six ints per rule
  int colorizeRuleCount = 0;
  int colorizeGreyLimit = 0;
  // The mosaic and magnifier on the clicked area instead of the object.
  bool onFixedArea = false;
  // Emphasize and colorize on the clicked area of every frame, no tracker.
  bool colourOnFixedArea = false;
  cv::Size pointBox;  // the box around a tracked point
  cv::Point fixedAreaCentre;
  // On a frame where the tracker lost the object the effects keep covering
  // its last found place, grown by its recent speed; after this many lost
  // frames in a row the mosaic covers the whole frame and the other effects
  // stop, until the object is found again. Off: a lost object goes uncovered.
  bool keepCoveringLost = true;
  int lostCoverFrameLimit = 25;
};

// The image laid over the object.
struct OverlayPlan {
  bool on = false;
  bool fixedSize = false;  // keep the image's size instead of following the object
  // The centroid tracker whose measure of the object sizes the image (the
  // template trackers' zoom search sizes it too).
  OverlaySizeSource sizeSource = OverlaySizeSource::kNone;
  std::string imagePath;
  cv::Size2f imageSize;
  int keyRed = 0, keyGreen = 0, keyBlue = 0;  // the colour made transparent
  int keyTolerance = 0;
  int opacityPercent = 0;
  bool enlargedCanvas = false;
};

// Stabilization by a reference area.
struct ReferenceStabilizationPlan {
  int horizontalMargin = 0;  // search reach beyond the area, pixels
  int verticalMargin = 0;
  bool overhangs = false;  // the candidates reach beyond the frame edges
  int driftLimit = 0;
  int sampleSpacing = 0;
  int searchSpacing = 0;
};

// Stabilization by feature motion with zoom and rotation.
struct ZoomRotationPlan {
  int featuresPerFrame = 0;
  int largestShiftPercent = 0;  // of the frame's width and height
  int largestZoomPercent = 0;
  float largestRotationDegrees = 0.0f;
  int smoothingFrames = 0;  // on each side of the smoothing window
  int leastFeatureDistance = 0;
  bool wholeFrame = false;   // measure on the whole frame, not the clicked area
  bool stillCamera = false;  // hold the picture where the first frame has it
  bool zoomToHideBorders = false;
  bool shiftOnly = false;  // zoom and rotation left as filmed
};

// What the run writes besides the position files.
struct OutputPlan {
  bool resultVideo = false;   // thresh.avi of the tracker's pictures
  bool ownAviWriter = false;  // write it with the program's own AVI writer
  // The codec of OpenCV's writer for thresh.avi (four characters) when no
  // dialog asks for it; the own AVI writer then writes uncompressed frames.
  std::string resultVideoCodec = "MJPG";
  bool openResultAtEnd = false;                    // hand the finished video to the desktop
  ScriptBackground background = kBackgroundBlack;  // the border fill and script background
  std::string backgroundClipName = "blankclip";
  int language = 0;  // 0 English, 1 German: of the messages the run gives
  // The container and codec of the effect videos, the result video and the
  // finished video: Motion-JPEG AVI, or H.264 MP4 with the clip's audio.
  VideoFormat videoFormat = VideoFormat::kAvi;
};

// What covers the objects of a cover run.
enum class CoverEffect {
  kMosaic,  // the mosaic of the effects' cell
  kBlur,    // a strong Gaussian blur over the object's box
};

// The objects of a cover run: several objects followed at once, each with
// its own track under the tracker's settings, and each covered on every
// frame, with the covering of a lost object where its tracker loses it. The
// objects are drawn on the first frame, found by the detector, or both.
struct CoverPlan {
  std::vector<cv::Rect> drawnObjects;  // on the first frame, pixels
  bool detectFaces = false;            // frontal and profile faces
  bool detectPlates = false;           // number plates
  // The detector runs on the first frame, every this many frames and on
  // every shot cut; its boxes start new objects and refresh the followed
  // ones they overlap.
  int detectionInterval = 10;
  // A found object counts as confirmed once the detector has found it on
  // this many of its looks; an unconfirmed object it misses this many looks
  // in a row ends (it was never there). It is covered until then.
  int confirmFrames = 2;
  int smallestSide = 20;  // pixels: smaller objects are not looked for
  // The detector scans each frame shrunk to this width (0: at its own
  // width), looking for objects larger by `scaleStep` on each scan; its
  // boxes are mapped back to the frame. A narrower scan and a coarser step
  // cost less and miss more of the smallest objects.
  int scanWidth = 320;
  double scaleStep = 1.2;
  std::string cascadeFolder = "/usr/share/opencv4/haarcascades";
  CoverEffect effect = CoverEffect::kMosaic;
};

struct RunPlan {
  RunModeValue mode = kThresholdTracking;
  bool zoomRotation = false;  // mode 4 with zoom and rotation detection
  InputPlan input;
  TrackerPlan tracker;
  ObjectPlan object;
  EffectsPlan effects;
  OverlayPlan overlay;
  ReferenceStabilizationPlan reference;
  ZoomRotationPlan zoomRotationSettings;
  OutputPlan output;
  CoverPlan cover;
};

// The overlay is resized per frame to the object's followed size.
inline bool overlayFollowsSize(const RunPlan& plan) {
  return overlayFollowsSize(plan.tracker.zoomSearch, plan.overlay.sizeSource);
}

}  // namespace zv
