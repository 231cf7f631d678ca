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

void refreshCryptMaxima(SliderGroup& rows) {
  for (int i = 0; i < kCryptShiftCount; ++i) rows.rows[i].max = cryptShiftMaximum(i);
  rows.activeRows = kCryptShiftCount;
}

void pressButton(CryptPanelContext& context, int id) {
  AppState& app = *context.app;
  Platform& platform = *context.platform;
  switch (id) {
    case kCryptSaveButton:
      savePreset(app);
      platform.playSound("SystemAsterisk");
      return;
    case kCryptLoadButton:
      loadPresetReporting(app, platform);
      syncCryptRows(context);
      platform.playSound("SystemDefault");
      return;
    case kCryptKeyImageButton:
      if (context.cryptMode != kCryptEncrypt) return;
      chooseKeyImage(app, platform);
      platform.playSound("SystemDefault");
      return;
    case kCryptKeyImageBox:
      app.panels.KeyImageInPresetOn = !app.panels.KeyImageInPresetOn;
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
    setRowValue(rows.rows[i], context.app->panels.CryptShift[i], rowGeometry(rows, i));
}

void drawCryptPanel(CryptPanelContext& context, cv::Mat& image) {
  AppState& app = *context.app;
  refreshCryptMaxima(context.rows);
  drawSliderGroup(image, context.rows);
  for (int i = 0; i < kCryptShiftCount; ++i) app.panels.CryptShift[i] = context.rows.rows[i].value;
  if (app.panels.KeyImageInPresetOn) markCross(image, 8, 47, 14, 53);
}

void onCryptMouse(int event, int x, int y, int flags, void* userdata) {
  auto* base = static_cast<PanelContext*>(userdata);
  if (base == nullptr) return;
  auto& context = static_cast<CryptPanelContext&>(*base);
  AppState& app = *context.app;
  refreshCryptMaxima(context.rows);
  app.interaction.HitId = app.interaction.CryptMap.at(x, y);
  if (event == kLeftUp) {
    app.interaction.DragState = 0;
    return;
  }
  GroupRowActions rows(context.rows, kCryptShiftCount);
  if (applyRowPointer(app.interaction.DragState, event, x, flags, app.interaction.HitId, rows))
    return;
  if (event == kLeftDown) pressButton(context, app.interaction.HitId);
}

bool showCryptWindow(CryptPanelContext& context, Windows& windows) {
  AppState& app = *context.app;
  const std::string& path = app.input.PanelImagePaths[kPanelCrypt];
  cv::Mat image = cv::imread(path, cv::IMREAD_COLOR);
  if (image.empty()) {
    if (!app.interaction.PanelBackgroundMissing[kPanelCrypt])
      std::cout << "The panel \"" << kCryptWindowTitle << "\" cannot be shown: its picture " << path
                << " could not be loaded." << std::endl;
    app.interaction.PanelBackgroundMissing[kPanelCrypt] = 1;
    return false;
  }
  drawCryptPanel(context, image);
  windows.show(kCryptWindowTitle, image);
  windows.setMouseCallback(kCryptWindowTitle, onCryptMouse, &context);
  return true;
}

}  // namespace zv
