// One group of the interactive program's record (state/app_state.h).
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "state/filter_slots.h"

namespace zv {

// Settings the panels commit from their slider rows and buttons; the
// trackers, effects and set-up stages read them.
struct PanelSettings {
  int RedMin = 0;  // color box of the threshold tracker, 0..256
  int GreenMin = 0;
  int BlueMin = 0;
  int RedMax = 0;
  int GreenMax = 0;
  int BlueMax = 0;
  int PlausibilityLimitA = 0;   // level limit of the horizontal axis, x 0.1
  int PlausibilityLimitB = 0;   // upright limit of the vertical axis, x 0.1
  int PlausibilityPercent = 0;  // mass in percent of the object width
  int CannyThreshold1 = 0;
  int CannyThreshold2 = 0;
  int SampleStep = 0;  // sample grid spacing (block matcher, stabilization)
  int SearchStep = 0;  // candidate spacing of the coarse search
  int RotationSteps = 0;
  int MultiPointParam1 = 0;         // grey threshold of multi-point tracking, 0..1000
  int MultiPointParam2 = 0;         // search circle radius
  int MultiPointParam3 = 0;         // search circle centre x
  int MultiPointParam4 = 0;         // search circle centre y
  int MultiPointDistanceBound = 0;  // largest radius, computed by the multi-point set-up
  int StabParam1 = 0;               // horizontal search margin
  int StabParam2 = 0;               // vertical search margin
  int StabParam5 = 0;
  int StabParam6 = 0;
  int StabParam7 = 0;
  int StabParam8 = 0;       // drift limit
  float StabParam9 = 0.0f;  // angle of the preview pointer, degrees
  int StabParam10 = 0;
  int StabParam11 = 0;
  int StabParam12 = 0;
  int MosaicGrain = 5;     // mosaic cell edge, pixels
  int MagnifyFactor = 20;  // magnification x 0.1; starts at 2 times so that it shows
  // The box of the mosaic and the magnifier around a tracked point, and the
  // centre of their fixed area, both fixed when the set-up ends.
  int EffectBoxWidth = 0;
  int EffectBoxHeight = 0;
  cv::Point FixedEffectCentre{0, 0};

  // The overlay key of the overlay settings panel.
  int KeyRed = 0;
  int KeyGreen = 0;
  int KeyBlue = 0;
  int KeyTolerance = 0;
  int OverlayOpacity = 0;  // percent; in the workshop the half size of the mask brush
  // The workshop's placement of the second picture and the value its mask
  // tools write (0 opens, 1 closes).
  int OverlayShiftX = 0;
  int OverlayShiftY = 0;
  int OverlayScalePercent = 100;
  int MaskPaintValue = 0;
  int KeyToleranceRed = 0;
  int KeyToleranceGreen = 0;
  int KeyToleranceBlue = 0;
  int KeyListMode = 0;           // 1: the chosen colors turn grey instead of the others
  std::vector<int> KeyListBlue;  // the emphasis color set, one list per channel
  std::vector<int> KeyListGreen;
  std::vector<int> KeyListRed;
  std::vector<int> KeyListBlueBackup;  // the lists before the last addition
  std::vector<int> KeyListGreenBackup;
  std::vector<int> KeyListRedBackup;
  int ColorizeGreyRange = 0;
  int ColorizeGreyLevel = 0;
  int ColorizeParamC = 0;          // shown and kept; nothing reads it yet
  int ColorizeGreyLimit = 0;       // largest channel difference of a colorless pixel
  std::vector<int> ColorizeRules;  // six ints per rule: blue, green, red, level, range, own grey
  int ColorizeRuleCount = 0;
  int ColorModeParamA = 0;  // mini sliders 2 and 3 of the second color mode
  int ColorModeParamB = 0;

  // Cryptography values and whether the key image goes into the preset.
  std::array<int, 10> CryptShift{};  // rows 1..10 of the cryptography panel
  int KeyImageInPresetOn = 0;

  // The workshop's filter slots and the other settings of its "settings"
  // pages. Slot 24's level is the cryptography mode; the levels of slots 32,
  // 33, 39 and 40 are the size values and the lens focus and radius.
  FilterSlotTable FilterSlots = makeFilterSlots();
  int FrameOffset = 0;  // page 1, rows 21 to 25
  int ReliefHeight = 0;
  int ReliefAngle = 0;
  int ReliefTilt = 0;
  int ReliefSource = 0;
  int ReliefInvert = 0;
  int MemoryRule = 0;       // 0..6
  int MemoryTolerance = 0;  // 0..255
  int TrailRule = 0;        // 0..6
  int TrailFadeOn = 1;
  int EdgeColorMode = 0;  // 0..3
  int GainShadowMode = 0;
  int ThresholdChannel = 0;  // 0..3
  std::array<int, 20> GraphCurveOn{};
  int StatsPanelOn = 0;
  int LensOn = 0;
  int LensKeepPicture = 0;
  int LensBilinear = 0;
  int CryptDifferenceOn = 0;
};

}  // namespace zv
