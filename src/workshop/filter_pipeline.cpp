#include "workshop/filter_pipeline.h"

#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

constexpr int kLastPageOneSlot = 20;

// The second picture laid over the frame, made on first use in a pass.
class SecondSource {
 public:
  SecondSource(const cv::Mat& picture, const PipelineSettings& settings, cv::Size frame)
      : picture_(picture), settings_(settings), frame_(frame) {}
  bool present() const { return !picture_.empty(); }
  const SecondPictureAtFrame& get() {
    if (placed_.s.empty()) {
      placed_.s = placeSecondPicture(picture_, frame_, settings_.placement);
      placed_.writable = writableMask();
    }
    return placed_;
  }

 private:
  cv::Mat writableMask() const {
    if (settings_.blendClosed.empty() && !settings_.keyExcludes) return {};
    cv::Mat open(frame_, CV_8U, cv::Scalar(1));
    if (!settings_.blendClosed.empty()) open.setTo(0, settings_.blendClosed);
    if (settings_.keyExcludes)
      for (int y = 0; y < frame_.height; ++y)
        for (int x = 0; x < frame_.width; ++x)
          if (settings_.keyExcludes(placed_.s.ptr<uchar>(y) + 3 * x)) open.at<uchar>(y, x) = 0;
    return open;
  }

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
  return settings.currentFrame >= settings.frameOffset && sources.offsetFrame.present();
}

void runPageOneSlot(int slot, cv::Mat& image, const cv::Rect& r, const PipelineSettings& settings,
                    PassSources& sources) {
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
      return meanSet(image, r, level, video.present() ? &video.get() : nullptr);
    case kSlotChromaMap:
      return chromaMap(image, r, level, video.present() ? &video.get() : nullptr);
    default:
      break;
  }
  if (!secondPictureReady(settings, sources)) return;
  const SecondPictureAtFrame& second = sources.offsetFrame.get();
  if (slot == kSlotImageBlend) imageBlend(image, r, level, second);
  if (slot == kSlotBrightnessTransfer)
    brightnessTransfer(image, r, level, second, settings.transferTowardSecond);
  if (slot == kSlotColorTransfer) colorTransfer(image, r, level, second);
}

}  // namespace

bool slotDue(const PipelineSettings& settings, int slot) {
  if (slot < 1 || slot > kFilterSlotCount || settings.skipped[slot]) return false;
  const int level = settings.slotTable[slot - 1].level;
  switch (slot) {
    case kSlotPosterize:
      return level > 1;
    case kSlotLensWarp:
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
  for (int k = 1; k <= kFilterSlotCount; ++k)
    for (int s = 1; s < kFilterSlotCount; ++s)
      if (table[s - 1].order == k) run.push_back(s);
  return run;
}

cv::Rect slotRegion(const FilterSlot& slot, cv::Size picture) {
  if (slot.regionRight <= slot.regionLeft || slot.regionBottom <= slot.regionTop) return {};
  const cv::Rect wanted(slot.regionLeft, slot.regionTop, slot.regionRight - slot.regionLeft,
                        slot.regionBottom - slot.regionTop);
  return wanted & cv::Rect({}, picture);
}

PipelineResult applyFilterPipeline(cv::Mat& workshopImage, const PipelineSettings& settings) {
  PipelineResult result;
  if (workshopImage.empty()) {
    result.picture = cv::Mat::zeros(kOutputHeight, kOutputWidth, CV_8UC3);
    return result;
  }
  const cv::Size frame = workshopImage.size();
  PassSources sources{{settings.secondPicture, settings, frame},
                      {settings.secondVideoFrame, settings, frame}};
  for (int slot : slotRunOrder(settings.slotTable)) {
    if (!slotDue(settings, slot)) continue;
    if (slot > kLastPageOneSlot) {
      result.slotsNotBuilt.push_back(slot);
      continue;
    }
    const cv::Rect region = slotRegion(settings.slotTable[slot - 1], frame);
    if (!region.empty()) runPageOneSlot(slot, workshopImage, region, settings, sources);
  }
  cv::resize(workshopImage, result.picture, {kOutputWidth, kOutputHeight}, 0, 0, cv::INTER_LINEAR);
  const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
  result.readoutA = sizeReadout(settings.slotTable[kSlotSizeValueWidth - 1].level, w, h);
  result.readoutB = sizeReadout(settings.slotTable[kSlotSizeValueHeight - 1].level, h, w);
  return result;
}

}  // namespace zv
