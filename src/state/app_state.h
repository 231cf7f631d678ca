// The one record of a run. main owns the only instance and passes it by
// reference; pointer callbacks reach it through their userdata pointer.
// The record is made of sub-records, one per domain; a function that needs
// only one domain can take that sub-record. Fields carry the names the rest
// of the program uses for them.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "state/click_rectangle.h"
#include "state/filter_slots.h"
#include "state/grabber_record.h"
#include "state/panel_images.h"
#include "state/panel_state.h"
#include "state/pixel_grid.h"
#include "state/run_modes.h"
#include "state/track_status.h"
#include "state/zeroed_ints.h"

namespace zv {

inline constexpr int kKeyImageEntries = 640 * 512;  // 327,680 entries
inline constexpr int kPerFrameFlagLists = 41;
inline constexpr int kPositionTrackCapacity = 1000000;  // frames a run can hold

// The options of the start screen: what the run does and how.
struct StartOptions {
  int RunMode = kThresholdTracking;
  int Language = 0;  // 0 English, 1 German
  int OverlayOn = 0;
  int OverlayFixedSize = 0;
  int ZoomMode = 0;  // 0..5
  float ZoomMax = 0.0f;
  float ZoomMin = 0.0f;
  int ZoomSearchOn = 0;
  int BlockMatcherOn = 0;
  int SearchLimitOn = 0;
  int FixedTemplateOn = 0;
  int MosaicOn = 0;
  // The object effects keep covering a lost object (its last found place,
  // grown), and after a limit of lost frames the mosaic covers the frame.
  int LostCoverOn = 1;
  int MagnifyMode = 0;     // 0..2
  int MagnifyVariant = 1;  // 0..2
  int EmphasizeOn = 0;
  int ColorizeOn = 0;
  int ZoomRotationOn = 0;
  int ResultVideoOn = 0;
  int UseAviFileWriter = 0;
  int OpenScriptAtEnd = 1;
  int Mpeg2InputOn = 0;
  int Deinterlace = 0;
  int FieldOrder = 0;
  int SecondVideoOn = 0;
  int StillImageInput = 0;
  int ScriptBackground = 0;  // 0..3
  std::string BackgroundClipName = "blankclip";
  int MultiPointVariant = 0;

  // Switches read by the stages.
  int WorkshopColorPanelOn = 0;
  int WorkshopOverlayPanelOn = 0;
  int WorkshopOptionA = 0;
  int WorkshopOptionB = 0;
  int ReliefMode = 0;  // five-state selector of the workshop's settings panel
  int AdaptiveStepOn = 0;
  int StepFloorOn = 0;
  int LineSearchOn = 0;
  int BrightObjectOn = 0;
  int SlopeMassOn = 0;
  int SlopeMassExtraOn = 0;
  int StabInvertOn = 0;
  int EnlargedCanvasOn = 0;
  int FixedAreaEffectOn = 0;
  int FrameMarkOn = 0;
  int FrameMarkCross = 0;
  int StabSwitch3 = 0;
  int StabSwitch4 = 0;  // 0..3
  int StabSwitch5 = 0;
  int ColorModeOptionA = 1;
  int ColorModeOptionB = 0;
};

// The start screen while it is open.
struct StartScreenState {
  cv::Mat StartImage;
  int MenuGroup = 0;  // 0..5
  int RedrawStart = 0;
  int StartRequested = 0;
  int HiddenClickStep = 0;  // 0..5
};

// The chosen files, the input's properties and the values derived from them.
struct InputState {
  std::string VideoPath;
  std::string WorkDir;  // ends with '/'
  std::string VideoExt;
  std::string SecondVideoPath;
  std::string SecondWorkDir;
  std::string SecondVideoExt;
  double FrameRate = 0.0;
  int FrameCount = 0;
  float FrameWidth = 0.0f;
  float FrameHeight = 0.0f;
  double SecondFrameRate = 0.0;
  int SecondFrameCount = 0;
  int SecondFrameWidth = 0;
  int SecondFrameHeight = 0;
  std::string OverlayImagePath;
  float OverlayImageWidth = 0.0f;
  float OverlayImageHeight = 0.0f;
  // Set once an overlay image with a non-black pixel has been chosen.
  int OverlayVisible = 0;

  // Derived from the frame size when the input is opened.
  int FrameWidthInt = 0;
  int FrameHeightInt = 0;
  SideBox CentreBox;  // 16 x 16 box around the frame centre: the first selection
  float SmallFrameScaleX = 1.0f;
  float SmallFrameScaleY = 1.0f;
  float PortraitAspect = 1.0f;
  float ShortSideThreeTenths = 0.0f;
  float ShortSidePer850 = 0.0f;
  float WidthNinetyPercent = 0.0f;
  // The largest frame index of the sliders.
  int LastFrameIndex = 0;

  // Frame grabber instances 1, 2 and 3 at index 0, 1 and 2. They outlive the
  // instances themselves, because the output files stay on disk.
  std::array<GrabberRecord, 3> GrabberRecords;

  std::string AppDir;  // the data directory: current directory at start-up
  std::array<std::string, kPanelImageCount> PanelImagePaths;
};

// Where the object is, where it should be, and what the run has recorded.
struct TrackingState {
  cv::Point TrackedPoint{0, 0};
  cv::Point PreviousPoint{0, 0};
  int TrackStatus = kTrackFound;  // a TrackStatus
  cv::Point ReportedPoint{0, 0};
  cv::Point TargetPoint{0, 0};
  int TargetPointSet = 0;
  int FrameIndex = 0;

  cv::Point TargetOffsetBase{0, 0};  // overlay offset fixed at the end of the selection
  int OffsetSign = 1;                // -1 in overlay runs
  float MeasuredZoom = 1.0f;
  float ReferenceHeight = 1.0f;           // object height in the centroid trackers' set-up preview
  cv::Point PreviousReportedPoint{0, 0};  // ReportedPoint of the previous frame
  int ResultFrameCount = 0;
  std::vector<int> OffsetListX;  // ReportedPoint.x - TargetPoint.x per written record
  std::vector<int> OffsetListY;

  // Copies of options taken once when the start screen has closed.
  int SearchLimitRunCopy = 0;
  int SlopeMassRunCopy = 0;

  // The frames window: the frame shown by the set-up stages and the marked range.
  int CurrentFrame = 0;  // 0 .. LastFrameIndex
  int FrameFilter = 0;   // 0..39: filter slot FrameFilter + 1
  int MarkStart = 0;
  int MarkEnd = 0;
  int FramesMarked = 0;  // some frame of list 0 is marked

  // Template tracker settings; the template panel writes them directly.
  int MatchAccuracy = 0;        // 0..1000
  float MatchThreshold = 0.0f;  // fixed from MatchAccuracy when the selection ends
  int SearchAreaLeft = 0;       // search limit area; during the run the
  int SearchAreaTop = 0;        // width and height hold the current
  int SearchAreaWidth = 0;      // search window size
  int SearchAreaHeight = 0;
  int TemplateMaxWidth = 0;
  int TemplateMinWidth = 0;
  int TemplateRefreshFrames = 0;
};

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

// The live panels and the pointer input of the window "video".
struct PanelInteraction {
  // Slider rows. SettingsGroup serves "settings" (threshold, edge, block
  // matcher, multi-point and stabilization panels, and "settings 3");
  // TemplateGroup the template panel; ColorGroup and its three mini sliders
  // the effect and color panels.
  SliderGroup SettingsGroup = makeSliderGroup(12, false);
  SliderGroup TemplateGroup = makeSliderGroup(9, true);
  SliderGroup ColorGroup = makeSliderGroup(6, false);
  std::array<SliderRow, 3> ColorMiniSliders{{{0, 0, 490}, {0, 0, 162}, {0, 0, 705}}};

  // Hit maps, built once when the start screen has closed.
  HitMap SettingsMap;
  HitMap TemplateMap;
  HitMap ColorPanelMap;
  HitMap OverlayMap;
  HitMap FramesMap;
  HitMap CryptMap;
  HitMap FilterMap;
  // The workshop's "settings" pages (FilterPage 1 or 2) and the registers of
  // "settings 2": left, top, right and bottom of every slot, slot n at n - 1.
  int FilterPage = 1;
  SliderGroup FilterPage1Group = makeSliderGroup(25, false);
  SliderGroup FilterPage2Group = makeSliderGroup(20, false);
  std::array<std::array<SliderRow, 4>, kFilterSlotCount> RegionSliders{};
  int DragState = 0;  // 0 idle; which slider or button the held left button drags
  int HitId = 0;      // id under the pointer at the latest panel event
  cv::Point ColorPanelPointer{0, 0};
  // Panel backgrounds already reported as missing, so the console says it once.
  std::array<int, kPanelImageCount> PanelBackgroundMissing{};

  // Pointer input of the window "video".
  cv::Point PickedPoint{0, 0};  // left click while the workshop picks a color
  int PickedPointSet = 0;
  cv::Point PointerPos{0, 0};
  ClickRectangle ClickRect;
  int ClickRectState = 0;  // 0 none, 1 first corner set, 2 complete
  int MagnifierPreviewOn = 0;
  int EffectAreaFixed = 0;  // the effects work on ClickRect instead of the object
  cv::Point MoveClickPoint{0, 0};
  int MoveClickSet = 0;
  int ColorizeTool = 0;
  int CtrlRightHeld = 0;
  int AltRightHeld = 0;
  int ClearLatch = 0;
  int LeftDragging = 0;
  int LeftReleased = 0;
  cv::Point StrokeStart{0, 0};
  std::vector<int> StrokePoints;  // (row, column) of every cell a stroke marked in GridA
};

// The large per-pixel and per-frame stores. The grids and size tracks cost
// nothing until written (see ZeroedInts).
struct RunStorage {
  ZeroedInts GridA{kGridSize};  // PixelGrid, index y * 3000 + x
  ZeroedInts GridB{kGridSize};
  ZeroedInts OverlayWidthTrack{kPositionTrackCapacity};
  ZeroedInts OverlayHeightTrack{kPositionTrackCapacity};
  std::array<std::vector<int>, kPerFrameFlagLists> PerFrameFlags;
  // The workshop's overlay mask, frame-sized, 8-bit: 0 where the second
  // picture may be blended, 1 where not.
  cv::Mat OverlayMask;
};

// The record holds one value of each group, named for it, so that a use of a
// field says its group (app.panels.RedMin) and a function that needs one group
// can be handed that group alone.
struct AppState {
  StartOptions options;
  StartScreenState startScreen;
  InputState input;
  TrackingState tracking;
  PanelSettings panels;
  PanelInteraction interaction;
  RunStorage storage;

  AppState() = default;
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;
};

// Rebuilds PanelImagePaths for the current Language: AppDir + "/images/" + name.
void rebuildPanelImagePaths(AppState& app);

}  // namespace zv
