/*
 * Runs the "cryptography" panel. showCryptWindow loads the background anew on each call, and
 * drawCryptPanel draws the slider rows and copies their values into CryptShift. onCryptMouse
 * routes the pointer either to the rows or to pressButton. syncCryptRows works the other way,
 * pushing CryptShift into the rows; it must run whenever CryptShift changes outside the panel, or
 * the next draw will overwrite the change with the old slider values. CryptPanelContext carries
 * the rows and the mode between these calls.
 */
#include "stages/crypt_window.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "panels/drag_machine.h"
#include "panels/mark_cross.h"
#include "panels/panel_drawing.h"
#include "panels/slider_geometry.h"
#include "stages/crypt_key_choice.h"
#include "stages/crypt_presets.h"
#include "workshop/cryptography.h"

namespace zv {
namespace {

// This runs before every sync, draw and pointer event, so each row's value is clamped against its
// current cryptShiftMaximum and only the shift rows are active.
void refreshCryptMaxima(SliderGroup& rows) {
  for (int i = 0; i < kCryptShiftCount; ++i) rows.rows[i].max = cryptShiftMaximum(i);
  rows.activeRows = kCryptShiftCount;
}

void pressButton(CryptPanelContext& context, int id) {
  PanelRecords records = context.records;
  Platform& platform = *context.platform;
  switch (id) {
    case kCryptSaveButton:
      savePreset(records.input, records.panels);
      platform.playSound("SystemAsterisk");
      return;
    case kCryptLoadButton:
      loadPresetReporting(records, platform);
      // This sync is needed because drawCryptPanel copies row values into CryptShift; without it,
      // the shifts just loaded would be replaced by the old slider positions on the next draw. It
      // also runs after a rejected load, which changed nothing.
      syncCryptRows(context);
      platform.playSound("SystemDefault");
      return;
    case kCryptKeyImageButton:
      // A key image can be chosen only in encrypt mode; in other modes the button does nothing and
      // plays no sound.
      if (context.cryptMode != kCryptEncrypt) return;
      chooseKeyImage(records, platform);
      platform.playSound("SystemDefault");
      return;
    case kCryptKeyImageBox:
      records.panels.KeyImageInPresetOn = !records.panels.KeyImageInPresetOn;
      return;
    default:
      return;
  }
}

}  // namespace

void syncCryptRows(CryptPanelContext& context) {
  SliderGroup& rows = context.rows;
  refreshCryptMaxima(rows);
  for (int i = 0; i < kCryptShiftCount; ++i)
    setRowValue(rows.rows[i], context.records.panels.CryptShift[i], rowGeometry(rows, i));
}

void drawCryptPanel(CryptPanelContext& context, cv::Mat& image) {
  PanelSettings& panels = context.records.panels;
  refreshCryptMaxima(context.rows);
  drawSliderGroup(image, context.rows);
  // The rows are the source of truth while the panel is open, so every draw commits them back.
  for (int i = 0; i < kCryptShiftCount; ++i) panels.CryptShift[i] = context.rows.rows[i].value;
  if (panels.KeyImageInPresetOn) markCross(image, 8, 47, 14, 53);
}

void onCryptMouse(int event, int x, int y, int flags, void* userdata) {
  // The downcast relies on the callback having been installed with a CryptPanelContext, as
  // showCryptWindow does.
  auto* base = static_cast<PanelContext*>(userdata);
  if (base == nullptr) return;
  auto& context = static_cast<CryptPanelContext&>(*base);
  PanelInteraction& interaction = context.records.interaction;
  refreshCryptMaxima(context.rows);
  // The hit id comes from CryptMap at the pointer position and is stored before any event is
  // handled.
  interaction.HitId = interaction.CryptMap.at(x, y);
  // Releasing the left button ends any drag and does nothing else.
  if (event == kLeftUp) {
    interaction.DragState = 0;
    return;
  }
  GroupRowActions rows(context.rows, kCryptShiftCount);
  // Row dragging and clicks get the first chance; a button is pressed only if the rows did not
  // consume the event.
  if (applyRowPointer(interaction.DragState, event, x, flags, interaction.HitId, rows)) return;
  if (event == kLeftDown) pressButton(context, interaction.HitId);
}

bool showCryptWindow(CryptPanelContext& context, Windows& windows) {
  PanelRecords records = context.records;
  const std::string& path = records.input.PanelImagePaths[kPanelCrypt];
  cv::Mat image = cv::imread(path, cv::IMREAD_COLOR);
  if (image.empty()) {
    // The missing-background message is printed only once, but false is returned on every call.
    if (!records.interaction.PanelBackgroundMissing[kPanelCrypt])
      std::cout << "The panel \"" << kCryptWindowTitle << "\" cannot be shown: its picture " << path
                << " could not be loaded." << std::endl;
    records.interaction.PanelBackgroundMissing[kPanelCrypt] = 1;
    return false;
  }
  drawCryptPanel(context, image);
  windows.show(kCryptWindowTitle, image);
  // The callback is reinstalled on each show with the context's address, so the context must
  // outlive the window.
  windows.setMouseCallback(kCryptWindowTitle, onCryptMouse, &context);
  return true;
}

}  // namespace zv
