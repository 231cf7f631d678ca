#include "engine/cover_run.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <list>
#include <opencv2/imgproc.hpp>
#include <optional>

#include "effects/blur.h"
#include "effects/mosaic.h"
#include "engine/cover_object.h"
#include "engine/effect_pass.h"
#include "media/deinterlace.h"
#include "media/effect_video.h"
#include "media/read_ahead_capture.h"
#include "media/track_file.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"
#include "tracking/box_overlap.h"
#include "tracking/run_marks.h"
#include "tracking/shot_cut.h"

namespace zv {

namespace {

// A detector's box and a followed object are one object from this overlap
// on; below the second the detector's box replaces the tracker's place and
// template, which has drifted off the object or lost it.
constexpr double kSameObjectOverlap = 0.3;
constexpr double kTrackerAgreesOverlap = 0.5;
// A lost object takes a detector's box that lies mostly where it may be.
constexpr double kInsideHeldArea = 0.5;
// The template tracker keeps the size it started with: a detector's box
// wider or taller than this share (a face coming closer) starts the object
// again at the detector's size. A smaller box does not: a face turning or
// tilting away from the cascade's view gives a box of part of it, and the
// tracker's larger box still holds all of it; a face moving away is started
// again once the boxes overlap too little.
constexpr double kGrowth = 0.15;
// A found object's covering shrinks by at most this share of its size a
// frame, so that a box of part of the face on one frame does not bare the
// rest of it.
constexpr double kShrinkPerFrame = 0.03;

// How the covering is painted.
struct CoverPaint {
  CoverEffect effect = CoverEffect::kMosaic;
  int cell = 1;  // the mosaic's cell edge
};

void paintCover(cv::Mat& picture, cv::Rect area, const CoverPaint& paint) {
  area &= cv::Rect({}, picture.size());
  if (area.empty()) return;
  if (paint.effect == CoverEffect::kMosaic) return pixelateRect(picture, area, paint.cell);
  blurRect(picture, area, BlurOptions());
}

// The objects of the run and what is needed to follow and cover them.
struct CoverScene {
  explicit CoverScene(const RunPlan& p)
      : plan(p), paint{p.cover.effect, p.effects.mosaicCell}, detecting(false) {
    coverOptions.enabled = p.effects.keepCoveringLost;
    coverOptions.frameLimit = p.effects.lostCoverFrameLimit;
  }
  const RunPlan& plan;
  CoverPaint paint;
  LostCoverOptions coverOptions;
  bool detecting;  // a finder looks for objects: an object lost too long ends
  std::list<CoverObject> objects;
  int nextId = 0;
  ShotCutDetector cuts;
};

CoverObject& addObject(CoverScene& s, ObjectOrigin origin, const cv::Mat& frame, cv::Rect box) {
  s.objects.emplace_back(s.nextId++, origin, s.plan.tracker);
  CoverObject& o = s.objects.back();
  anchorObject(o, frame, box);
  o.confirmed = origin == ObjectOrigin::kDrawn;
  return o;
}

// The first frame, every few frames and every shot cut. A found object waits
// for its confirmation until these looks: it is covered meanwhile, and a
// look on every frame would cost the detector's time many times over.
bool detectsOn(const CoverScene& s, int frameIndex, bool cut) {
  const int interval = std::max(1, s.plan.cover.detectionInterval);
  return frameIndex % interval == 0 || cut;
}

bool grown(cv::Rect tracked, cv::Rect found) {
  return found.width - tracked.width > kGrowth * tracked.width ||
         found.height - tracked.height > kGrowth * tracked.height;
}

// Whether a box near `o` holds another followed object: one its tracker
// sees there.
bool anothersBox(const CoverScene& s, const CoverObject& o, cv::Rect box) {
  return std::any_of(s.objects.begin(), s.objects.end(), [&](const CoverObject& other) {
    return &other != &o && other.found && boxOverlap(other.box, box) >= kSameObjectOverlap;
  });
}

// A detector's box of a followed object: one the tracker lost, let drift or
// keeps smaller starts again from the box; where the tracker agrees, the
// object is covered over both boxes.
void refreshFromBox(CoverScene& s, CoverObject& o, const cv::Mat& frame, cv::Rect box,
                    int frameIndex) {
  o.detectedOn = frameIndex;
  const cv::Rect whole({}, frame.size());
  // Two faces passing close make one box of both: the tracker stays on its
  // own, which a start from that box would trade for the nearer face.
  if (anothersBox(s, o, box)) return;
  if (!o.found || boxOverlap(o.box, box) < kTrackerAgreesOverlap || grown(o.box, box)) {
    anchorObject(o, frame, box);
    o.box = box & whole;
    return;
  }
  o.box = (o.box | box) & whole;
}

// A found object's covering keeps most of its last size (see
// kShrinkPerFrame), about the centre of this frame's box.
void steadySize(CoverObject& o, cv::Size frameSize) {
  if (!o.found) {
    o.coverSize = {};
    return;
  }
  const cv::Size2d keep = o.coverSize * (1.0 - kShrinkPerFrame);
  const cv::Size2d size(std::max<double>(o.box.width, keep.width),
                        std::max<double>(o.box.height, keep.height));
  const cv::Point2d centre(o.box.x + o.box.width / 2.0, o.box.y + o.box.height / 2.0);
  const cv::Rect steady(cvRound(centre.x - size.width / 2), cvRound(centre.y - size.height / 2),
                        cvRound(size.width), cvRound(size.height));
  o.coverSize = size;
  o.box = steady & cv::Rect({}, frameSize);
}

// A box the scheduled look found again refreshes its object and counts
// towards its confirmation.
void detectedAgain(CoverScene& s, CoverObject& o, const cv::Mat& frame, cv::Rect box,
                   int frameIndex) {
  ++o.detections;
  o.missedDetections = 0;
  if (o.detections >= s.plan.cover.confirmFrames) o.confirmed = true;
  refreshFromBox(s, o, frame, box, frameIndex);
}

// One round of pairing the detector's boxes not yet taken with the objects
// the trackers see (`seen`, by the overlap of their rectangles) or with the
// lost ones (by the part of the box inside the area the object may be in).
void pairRound(CoverScene& s, const cv::Mat& frame, int frameIndex,
               const std::vector<cv::Rect>& found, std::vector<bool>& taken, bool seen) {
  std::vector<CoverObject*> objects;
  std::vector<cv::Rect> boxes, open;
  std::vector<std::size_t> openIndex;
  for (CoverObject& o : s.objects) {
    if (o.found != seen) continue;
    objects.push_back(&o);
    boxes.push_back(seen ? o.box : heldArea(o));
  }
  for (std::size_t j = 0; j < found.size(); ++j) {
    if (taken[j]) continue;
    open.push_back(found[j]);
    openIndex.push_back(j);
  }
  std::vector<bool> paired(objects.size());
  const std::vector<BoxPair> pairs =
      seen ? pairByOverlap(boxes, open, kSameObjectOverlap, boxOverlap)
           : pairByOverlap(boxes, open, kInsideHeldArea, shareInside);
  for (const BoxPair& p : pairs) {
    detectedAgain(s, *objects[p.followed], frame, open[p.found], frameIndex);
    paired[p.followed] = taken[openIndex[p.found]] = true;
  }
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (!paired[i]) ++objects[i]->missedDetections;
}

// A detector's box belongs first to an object a tracker sees there, then to
// a lost object coming back where it may be; the others are new objects.
void takeDetections(CoverScene& s, const cv::Mat& frame, int frameIndex,
                    const std::vector<cv::Rect>& found) {
  std::vector<bool> taken(found.size());
  pairRound(s, frame, frameIndex, found, taken, true);
  pairRound(s, frame, frameIndex, found, taken, false);
  const cv::Rect whole({}, frame.size());
  for (std::size_t j = 0; j < found.size(); ++j) {
    if (taken[j] || (found[j] & whole).empty()) continue;
    CoverObject& o = addObject(s, ObjectOrigin::kDetected, frame, found[j]);
    o.detections = 1;
    o.detectedOn = frameIndex;
    o.confirmed = o.detections >= s.plan.cover.confirmFrames;
  }
}

// Of the boxes a look near the object found, the one that is the object: it
// overlaps the tracker's box, or lies mostly where a lost object may be; a
// box another object's tracker sees is that object's.
std::optional<cv::Rect> ownBox(const CoverScene& s, const CoverObject& o,
                               const std::vector<cv::Rect>& near) {
  std::optional<cv::Rect> best;
  double bestOverlap = 0.0;
  const cv::Rect last = lastSeen(o);
  for (const cv::Rect& box : near) {
    const double overlap = boxOverlap(last, box);
    const bool place =
        o.found ? overlap >= kSameObjectOverlap : shareInside(heldArea(o), box) >= kInsideHeldArea;
    if (!place || anothersBox(s, o, box) || (best && overlap <= bestOverlap)) continue;
    best = box;
    bestOverlap = overlap;
  }
  return best;
}

// Between the scheduled looks, and for the objects they did not find: a
// look near each object gives it its present place and size, and finds a
// lost one again.
void lookNearObjects(CoverScene& s, const NearbyObjectLook& look, const cv::Mat& frame,
                     int frameIndex) {
  for (CoverObject& o : s.objects) {
    if (o.detectedOn == frameIndex) continue;
    if (const std::optional<cv::Rect> box = ownBox(s, o, look(frame, frameIndex, expectedPlace(o))))
      refreshFromBox(s, o, frame, *box, frameIndex);
  }
}

// An object the detector found once and then missed as often as it needed
// to find it was never there. With a detector at work an object lost for
// longer than the covering lasts is gone, and so is one lost at a shot cut
// that the detector, looking on the cut, did not find in the new shot: its
// last place shows another picture, and the covering would hold the whole
// frame until it ended. The detector finds either anew if it comes back.
bool objectEnds(const CoverScene& s, const CoverObject& o) {
  if (!o.confirmed && o.missedDetections >= s.plan.cover.confirmFrames) return true;
  if (!s.detecting || o.found) return false;
  return o.lost.cut() || o.cover.lostFrames >= s.coverOptions.frameLimit;
}

// The frame's line of one object in track.csv.
TrackRow objectRow(const CoverObject& o, int frameIndex, bool held) {
  TrackRow row;
  row.frame = frameIndex;
  row.reported = o.box.tl() + cv::Point(o.box.width / 2, o.box.height / 2);
  row.object = o.box;
  row.objectNumber = o.id;
  row.state = o.found ? TrackState::kFound : held ? TrackState::kHeld : TrackState::kLost;
  if (o.matched) row.matchError = o.tracker.bestScore;
  return row;
}

struct FrameCover {
  std::vector<cv::Rect> areas;
  bool wholeFrame = false;
};

// Covers every object of the frame and writes its lines; ends the objects
// that are gone.
FrameCover coverObjects(CoverScene& s, int frameIndex, cv::Size frameSize,
                        std::vector<TrackRow>& rows, CoverCounts& counts) {
  FrameCover cover;
  for (auto it = s.objects.begin(); it != s.objects.end();) {
    CoverObject& o = *it;
    const bool ends = objectEnds(s, o);
    if (ends) {
      it = s.objects.erase(it);
      continue;
    }
    const CoverStep step = coverObject(o, s.coverOptions, frameIndex, frameSize);
    const bool held =
        step.kind == CoverKind::kWholeFrame && o.cover.lostFrames > s.coverOptions.frameLimit;
    rows.push_back(objectRow(o, frameIndex, held));
    // Without the covering of a lost object a lost object goes uncovered.
    const bool covers = o.found || step.kind != CoverKind::kTracked;
    if (covers) {
      ++counts.objectFramesCovered;
      if (!o.found) ++counts.objectFramesHeld;
      cover.areas.push_back(step.area);
      cover.wholeFrame = cover.wholeFrame || step.kind == CoverKind::kWholeFrame;
    }
    ++it;
  }
  return cover;
}

// The frame as the video shows it: every area covered; the whole picture
// when an object is held by the covering beyond its limit.
cv::Mat coveredPicture(const cv::Mat& frame, const FrameCover& cover, const CoverPaint& paint) {
  cv::Mat picture = frame.clone();
  if (cover.wholeFrame) {
    paintCover(picture, cv::Rect({}, frame.size()), {CoverEffect::kMosaic, paint.cell});
    return picture;
  }
  for (const cv::Rect& area : cover.areas) paintCover(picture, area, paint);
  return picture;
}

// The frame with each object's rectangle: green where its tracker found it,
// red where the covering holds it.
void showObjects(const CoverScene& s, cv::Mat& frame, int frameIndex, int frameCount) {
  for (const CoverObject& o : s.objects)
    cv::rectangle(frame, o.found ? o.box : o.cover.lastFound,
                  o.found ? cv::Scalar(0, 255, 0) : cv::Scalar(0, 0, 255), 2);
  drawFrameCounter(frame, frameIndex, frameCount);
}

// What the frames write: the covered video and track.csv.
struct CoverFiles {
  explicit CoverFiles(const RunPlan& plan)
      : video(coverVideoPath(plan), plan.input.frameRate,
              makeVideoSink(plan.output.videoFormat, plan.input.videoPath)),
        trackPath(workDirFile(plan.input.workDir, kTrackReportFile)) {}
  EffectVideo video;
  std::string trackPath;
  TrackFileWriter track;
  bool trackFailed = false;

  void writeRows(const std::vector<TrackRow>& rows) {
    if (trackFailed) return;
    if (!track.isOpen() && !track.open(trackPath)) {
      trackFailed = true;
      std::cout << "The track report '" << trackPath << "' cannot be written." << std::endl;
      return;
    }
    for (const TrackRow& row : rows) track.append(row);
  }
};

// One frame: follow every object, look for objects where the detector runs,
// cover them and write the frame.
void coverFrame(CoverScene& s, const ObjectFinder& finder, cv::Mat& frame, int frameIndex,
                CoverFiles& files, RunObserver& observer, CoverRunResult& result) {
  const bool cut = s.cuts.cutAt(frame);
  for (CoverObject& o : s.objects) followObject(o, frame, frameIndex, cut, s.plan.tracker);
  if (frameIndex == 0)
    for (const cv::Rect& drawn : s.plan.cover.drawnObjects)
      if (!(drawn & cv::Rect({}, frame.size())).empty())
        addObject(s, ObjectOrigin::kDrawn, frame, drawn);
  if (finder && detectsOn(s, frameIndex, cut))
    takeDetections(s, frame, frameIndex, finder.wholeFrame(frame, frameIndex));
  if (finder.nearby) lookNearObjects(s, finder.nearby, frame, frameIndex);
  for (CoverObject& o : s.objects) steadySize(o, frame.size());
  std::vector<TrackRow> rows;
  const FrameCover cover = coverObjects(s, frameIndex, frame.size(), rows, result.counts);
  const cv::Mat picture = coveredPicture(frame, cover, s.paint);
  files.video.write(picture);
  files.writeRows(rows);
  observer.frameCovered(frameIndex, cover.areas, cover.wholeFrame);
  result.counts.framesWholeFrame += cover.wholeFrame ? 1 : 0;
  if (std::any_of(rows.begin(), rows.end(),
                  [](const TrackRow& r) { return r.state != TrackState::kFound; }))
    ++result.framesLost;
}

RunEnd coverFrames(const RunPlan& plan, const ObjectFinder& finder, RunObserver& observer,
                   ReadAheadCapture& capture, CoverRunResult& result) {
  CoverScene scene(plan);
  scene.detecting = static_cast<bool>(finder);
  CoverFiles files(plan);
  const bool shows = observer.showsPictures();
  cv::Mat frame;
  RunEnd end = RunEnd::kEndOfVideo;
  for (int k = 0;; ++k) {
    const bool got = capture.read(frame);
    if (observer.stopRequested()) end = RunEnd::kStopped;
    if (end == RunEnd::kStopped || !got) break;
    if (plan.input.deinterlace) frame = deinterlaceFrame(frame, plan.input.fieldOrder);
    coverFrame(scene, finder, frame, k, files, observer, result);
    result.framesRead = k + 1;
    if (shows) {
      showObjects(scene, frame, k, plan.input.frameCount);
      observer.picture(RunView::kVideo, frame);
    }
    observer.frameDone(k + 1, plan.input.frameCount);
  }
  result.counts.objects = scene.nextId;
  if (!files.video.close()) result.unwritten.push_back(files.video.path());
  if (files.trackFailed || (files.track.isOpen() && !files.track.good()))
    result.unwritten.push_back(files.trackPath);
  return result.unwritten.empty() ? end : RunEnd::kFailed;
}

}  // namespace

std::string coverVideoPath(const RunPlan& plan) {
  const char* name = plan.cover.effect == CoverEffect::kBlur ? kBlurVideoFile : kMosaicVideoFile;
  return workDirFile(plan.input.workDir, videoFileName(name, plan.output.videoFormat));
}

CoverRunResult runCover(const RunPlan& plan, const ObjectFinder& finder, RunObserver& observer) {
  CoverRunResult result;
  ReadAheadCapture capture;
  if (!capture.open(plan.input.videoPath)) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return result;
  }
  result.opened = true;
  // A failure inside the image library ends the run like a stop: the frames
  // and lines written so far stay.
  try {
    result.end = coverFrames(plan, finder, observer, capture, result);
  } catch (const cv::Exception& e) {
    std::cerr << "cover run ended at frame " << result.framesRead << ": " << e.what() << std::endl;
    result.end = RunEnd::kFailed;
  }
  observer.partEnded(RunPart::kFrames);
  return result;
}

}  // namespace zv
