/*
 * Runs one workshop filter pass on a frame in place, then derives the output. slotRunOrder lists
 * slots by their order field, and slotDue and slotRegion drop those switched off or without an
 * area. Each remaining slot goes to the page-one or page-two dispatcher by its number. Second
 * pictures are placed at frame size lazily, at most once per pass, through SecondSource. The frame
 * is then resized to the output size, the size readouts are computed, and finishPass adds
 * cryptography, side panel and relief.
 */
#include "workshop/filter_pipeline.h"

#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

// Slots 1 to 20 go to runPageOneSlot, later ones to runPageTwoSlot.
constexpr int kLastPageOneSlot = 20;

// The second picture laid over the frame, made on first use in a pass.
class SecondSource {
 public:
  SecondSource(const cv::Mat& picture, const PipelineSettings& settings, cv::Size frame)
      : picture_(picture), settings_(settings), frame_(frame) {}
  bool present() const { return !picture_.empty(); }
  const SecondPictureAtFrame& get() {
    // An empty placed picture marks "not yet placed"; if placing yields an empty picture, it is
    // tried again on every get.
    if (placed_.s.empty()) {
      placed_.s = placeSecondPicture(picture_, frame_, settings_.placement);
      // Must come after placement, because the key test reads placed_.s.
      placed_.writable = writableMask();
    }
    return placed_;
  }

 private:
  cv::Mat writableMask() const {
    // Empty mask when nothing closes any pixel. Otherwise 1 marks writable pixels and 0 marks
    // those closed by blendClosed or by the key test on the placed pixel's three bytes.
    if (settings_.blendClosed.empty() && !settings_.keyExcludes) return {};
    cv::Mat open(frame_, CV_8U, cv::Scalar(1));
    if (!settings_.blendClosed.empty()) open.setTo(0, settings_.blendClosed);
    if (settings_.keyExcludes)
      for (int y = 0; y < frame_.height; ++y)
        for (int x = 0; x < frame_.width; ++x)
          if (settings_.keyExcludes(placed_.s.ptr<uchar>(y) + 3 * x)) open.at<uchar>(y, x) = 0;
    return open;
  }

  // Held by reference: the picture and settings must outlive the source, which they do within one
  // pass.
  const cv::Mat& picture_;
  const PipelineSettings& settings_;
  cv::Size frame_;
  SecondPictureAtFrame placed_;
};

struct PassSources {
  SecondSource offsetFrame;  // slots 16 to 18
  SecondSource secondVideo;  // slots 19 and 20
};

// Slots 16 to 18 wait for the frame offset and need the second picture.
bool secondPictureReady(const PipelineSettings& settings, PassSources& sources) {
  // With frameOffset 30, slots 16 to 18 do nothing on frames 0 to 29.
  return settings.currentFrame >= settings.frameOffset && sources.offsetFrame.present();
}

void runPageOneSlot(int slot, cv::Mat& image, const cv::Rect& r, const PipelineSettings& settings,
                    PassSources& sources) {
  // The table is 0-based while slot numbers start at 1.
  const int level = settings.slotTable[slot - 1].level;
  SecondSource& video = sources.secondVideo;
  switch (slot) {
    case kSlotPosterize:
      return posterize(image, r, level, settings.posterizePlain);
    case kSlotInvertChannels:
      return invertChannels(image, r, level);
    case kSlotBrightness:
      return brightness(image, r, level);
    case kSlotContrast:
      return contrast(image, r, level);
    case kSlotSaturation:
      return saturation(image, r, level);
    case kSlotBoxBlur:
      return boxBlur(image, r, level);
    case kSlotRedShift:
      // Channel indices follow BGR order: 2 red, 1 green, 0 blue.
      return channelShift(image, r, level, 2);
    case kSlotGreenShift:
      return channelShift(image, r, level, 1);
    case kSlotBlueShift:
      return channelShift(image, r, level, 0);
    case kSlotFlipHorizontal:
      return flipHorizontal(image, r);
    case kSlotFlipVertical:
      return flipVertical(image, r);
    case kSlotCornerBlend:
      return cornerBlend(image, r, level);
    case kSlotEdgeTrace:
      return edgeTrace(image, r, level);
    case kSlotMirrorLeftRight:
      return mirrorLeftRight(image, r);
    case kSlotMirrorTopBottom:
      return mirrorTopBottom(image, r);
    case kSlotMeanSet:
      // These two receive nullptr when no second video frame is given, and they trigger placement
      // only when they run.
      return meanSet(image, r, level, video.present() ? &video.get() : nullptr);
    case kSlotChromaMap:
      return chromaMap(image, r, level, video.present() ? &video.get() : nullptr);
    default:
      break;
  }
  // Slots not handled above reach here; only the three second-picture slots act, and only once the
  // picture is ready.
  if (!secondPictureReady(settings, sources)) return;
  const SecondPictureAtFrame& second = sources.offsetFrame.get();
  if (slot == kSlotImageBlend) imageBlend(image, r, level, second);
  if (slot == kSlotBrightnessTransfer)
    brightnessTransfer(image, r, level, second, settings.transferTowardSecond);
  if (slot == kSlotColorTransfer) colorTransfer(image, r, level, second);
}

// Slot 23's frames: the leading ones of the frame's size.
std::vector<cv::Mat> usableTrailFrames(const std::vector<cv::Mat>& frames, cv::Size frame) {
  std::vector<cv::Mat> usable;
  for (const cv::Mat& f : frames) {
    // Stops at the first frame of another size or type, so sizes ok, ok, wrong, ok give two
    // frames.
    if (f.size() != frame || f.type() != CV_8UC3) break;
    usable.push_back(f);
  }
  return usable;
}

void runPageTwoSlot(int slot, cv::Mat& image, const cv::Rect& r, const PipelineSettings& settings,
                    PipelineStores& stores) {
  const FilterSlotTable& table = settings.slotTable;
  const int level = table[slot - 1].level;
  switch (slot) {
    case kSlotBrightnessInvert:
      return brightnessInvert(image, r, level);
    case kSlotMemoryImage:
      return memoryImage(image, r, settings.memoryRule, settings.currentFrame, stores.memory);
    case kSlotFrameTrail:
      return frameTrail(image, r, level, settings.trailRule, settings.trailFade,
                        usableTrailFrames(settings.trailFrames, image.size()));
    case kSlotPaletteReduce:
      return paletteReduce(image, level);
    case kSlotCellArt:
      return cellArt(image, r, level);
    case kSlotGain:
      return gain(image, r, level, settings.gainShadow);
    case kSlotRedGain:
      return channelGain(image, r, level, 2);
    case kSlotGreenGain:
      return channelGain(image, r, level, 1);
    case kSlotBlueGain:
      return channelGain(image, r, level, 0);
    case kSlotFlatEdgeMap:
      return flatEdgeMap(image, r, level, settings.edgeColorMode);
    case kSlotDiscWarp:
      return discWarp(image, r, level);
    case kSlotThresholdCollect:
      return thresholdCollect(image, r, level, settings.thresholdChannel, stores.collect);
    case kSlotProfileGraph:
      return profileGraph(image, r, level, settings.graphCurves);
    case kSlotRowChart:
      return rowChart(image, r, settings.graphCurves);
    case kSlotDominantChannel:
      return dominantChannel(image, r, level);
    case kSlotLensWarp: {
      LensSettings lens;
      lens.focus = level;
      // The radius comes from the lens-radius slot's level; slotDue never runs that slot itself.
      lens.radius = table[kSlotLensRadius - 1].level;
      lens.keepPicture = settings.lensKeepPicture;
      lens.bilinear = settings.lensBilinear;
      return lensWarp(image, r, lens);
    }
    default:
      return;
  }
}

// After the slots: the cryptography, the side panel and the relief view, on
// the 640 x 512 output.
void finishPass(PipelineResult& result, const PipelineSettings& settings) {
  // skipped is indexed by slot number and slotTable by slot number - 1; the crypt mode is the
  // slot's level.
  if (!settings.skipped[kSlotCryptography])
    applyCryptography(result.output, settings.slotTable[kSlotCryptography - 1].level,
                      settings.crypt);
  // Without the side panel the picture shares the output's pixels: a copy of
  // a fresh frame-sized buffer on every pass cost more than most slots.
  const cv::Mat shown =
      settings.statsPanelOn
          ? statisticsSidePanel(result.output, settings.statsPanelBitmap, settings.graphCurves)
          : result.output;
  // With neither panel nor relief, picture and output share pixels, so writing into one changes
  // the other.
  result.picture =
      settings.relief.mode == kReliefOff ? shown : renderRelief(shown, settings.relief);
}

}  // namespace

bool slotDue(const PipelineSettings& settings, int slot) {
  // Numbers outside 1 to kFilterSlotCount are never due.
  if (slot < 1 || slot > kFilterSlotCount || settings.skipped[slot]) return false;
  const int level = settings.slotTable[slot - 1].level;
  switch (slot) {
    case kSlotPosterize:
      // Posterize needs a level of at least 2; every other level-driven slot needs at least 1.
      return level > 1;
    case kSlotLensWarp:
      // The lens runs by its switch, whatever its level.
      return settings.lensOn;
    case kSlotCryptography:
    case kSlotSizeValueWidth:
    case kSlotSizeValueHeight:
    case kSlotLensRadius:
      return false;  // run after the loop, or no filter at all
    default:
      return level > 0;
  }
}

std::vector<int> slotRunOrder(const FilterSlotTable& table) {
  std::vector<int> run;
  // For each order value 1, 2, ... in turn, the slots holding it run in slot-number order. Orders
  // (3, 1, 3) for slots 1 to 3 run slot 2, then 1, then 3. A slot whose order is 0 or above
  // kFilterSlotCount is never listed.
  for (int k = 1; k <= kFilterSlotCount; ++k)
    for (int s = 1; s < kFilterSlotCount; ++s)
      if (table[s - 1].order == k) run.push_back(s);
  return run;
}

cv::Rect slotRegion(const FilterSlot& slot, cv::Size picture) {
  // A right or bottom edge that is not beyond left or top gives an empty region, which skips the
  // slot.
  if (slot.regionRight <= slot.regionLeft || slot.regionBottom <= slot.regionTop) return {};
  const cv::Rect wanted(slot.regionLeft, slot.regionTop, slot.regionRight - slot.regionLeft,
                        slot.regionBottom - slot.regionTop);
  // Clipped to the picture: left 600 to right 700 on a 640-wide frame leaves 40 columns.
  return wanted & cv::Rect({}, picture);
}

PipelineResult applyFilterPipeline(cv::Mat& workshopImage, const PipelineSettings& settings) {
  // Fresh stores on each call, so nothing remembered carries over to the next pass.
  PipelineStores stores;
  return applyFilterPipeline(workshopImage, settings, stores);
}

PipelineResult applyFilterPipeline(cv::Mat& workshopImage, const PipelineSettings& settings,
                                   PipelineStores& stores) {
  PipelineResult result;
  // No frame gives a black output, a copy of it as picture, no slot run and default readouts.
  if (workshopImage.empty()) {
    result.output = cv::Mat::zeros(kOutputHeight, kOutputWidth, CV_8UC3);
    result.picture = result.output.clone();
    return result;
  }
  const cv::Size frame = workshopImage.size();
  // The frame size is taken before the slots run, so every placement and region uses the incoming
  // size.
  PassSources sources{{settings.secondPicture, settings, frame},
                      {settings.secondVideoFrame, settings, frame}};
  for (int slot : slotRunOrder(settings.slotTable)) {
    if (!slotDue(settings, slot)) continue;
    const cv::Rect region = slotRegion(settings.slotTable[slot - 1], frame);
    // Slot 25 works on the whole picture whatever its rectangle.
    if (region.empty() && slot != kSlotPaletteReduce) continue;
    if (slot <= kLastPageOneSlot)
      runPageOneSlot(slot, workshopImage, region, settings, sources);
    else
      runPageTwoSlot(slot, workshopImage, region, settings, stores);
  }
  // workshopImage keeps the filtered frame at its own size; only the output is resized.
  cv::resize(workshopImage, result.output, {kOutputWidth, kOutputHeight}, 0, 0, cv::INTER_LINEAR);
  const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
  // The width readout gets (width, height), and the height readout gets the two swapped.
  result.readoutA = sizeReadout(settings.slotTable[kSlotSizeValueWidth - 1].level, w, h);
  result.readoutB = sizeReadout(settings.slotTable[kSlotSizeValueHeight - 1].level, h, w);
  finishPass(result, settings);
  return result;
}

}  // namespace zv
