// How a run follows a change of the object's size: the template trackers'
// zoom search, and where an overlay takes its size from.
#pragma once

namespace zv {

// The template trackers' search for a change of the object's size. The
// numbers are those the trackers' options use (0: translation only).
enum class ZoomSearch : int {
  kOff = 0,
  kScale = 1,             // OpenCV's zoom search, or the matcher's scale search
  kScaleAndRotation = 2,  // the matcher's scale and rotation search
};

// Which centroid tracker's measure of the object sizes the overlay, chosen
// with the overlay in the threshold, edge and multi-point rows of the start
// screen. kNone: no centroid tracker sizes it (the zoom search may).
enum class OverlaySizeSource : int {
  kNone,
  kThresholdObject,
  kEdgeObject,
  kMultiPointObject,
};

// The overlay is resized per frame to the followed size: by the zoom search
// or by a centroid tracker's measure.
inline bool overlayFollowsSize(ZoomSearch zoom, OverlaySizeSource source) {
  return zoom != ZoomSearch::kOff || source != OverlaySizeSource::kNone;
}

// Plan files and saved settings keep the two in one number, zoomMode: 0 off,
// 1 and 2 the zoom searches, 3, 4 and 5 the overlay sized by the threshold,
// edge and multi-point tracker. The start screen sets one or the other, never
// both; a pair with both set has no number and gives -1.
inline int zoomModeNumber(ZoomSearch zoom, OverlaySizeSource source) {
  if (source == OverlaySizeSource::kNone) return static_cast<int>(zoom);
  if (zoom != ZoomSearch::kOff) return -1;
  return 2 + static_cast<int>(source);
}

struct SizeFollowing {
  ZoomSearch zoom = ZoomSearch::kOff;
  OverlaySizeSource overlay = OverlaySizeSource::kNone;
};

// The pair of a zoomMode number 0 to 5; any other number gives neither.
inline SizeFollowing sizeFollowingOfNumber(int zoomMode) {
  if (zoomMode >= 1 && zoomMode <= 2) return {static_cast<ZoomSearch>(zoomMode)};
  if (zoomMode >= 3 && zoomMode <= 5)
    return {ZoomSearch::kOff, static_cast<OverlaySizeSource>(zoomMode - 2)};
  return {};
}

}  // namespace zv
