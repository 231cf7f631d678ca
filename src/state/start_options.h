// One group of the interactive program's record (state/app_state.h).
#pragma once

#include <string>

#include "state/field_order.h"
#include "state/magnify_shape.h"
#include "state/run_modes.h"
#include "state/script_background.h"
#include "state/size_following.h"

namespace zv {

// The options of the start screen: what the run does and how.
struct StartOptions {
  int RunMode = kThresholdTracking;
  int Language = 0;  // 0 English, 1 German
  int OverlayOn = 0;
  int OverlayFixedSize = 0;
  // The zoom search, and the centroid tracker that sizes the overlay: the
  // rows set one or the other, never both.
  ZoomSearch ZoomSearchKind = ZoomSearch::kOff;
  OverlaySizeSource OverlaySize = OverlaySizeSource::kNone;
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
  MagnifyShape MagnifyMode = kMagnifyOff;
  int MagnifyVariant = 1;  // 0..2
  int EmphasizeOn = 0;
  int ColorizeOn = 0;
  int ZoomRotationOn = 0;
  int ResultVideoOn = 0;
  int UseAviFileWriter = 0;
  int OpenScriptAtEnd = 1;
  int Mpeg2InputOn = 0;
  int Deinterlace = 0;
  zv::FieldOrder FieldOrder = zv::FieldOrder::kTopFirst;
  int SecondVideoOn = 0;
  int StillImageInput = 0;
  int ScriptBackground = kBackgroundBlack;  // a ScriptBackground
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

}  // namespace zv
