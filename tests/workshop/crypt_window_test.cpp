/*
 * Drives the cryptography panel the way its window does: hit maps built for workshop mode, presses
 * and releases sent straight to onCryptMouse with a CryptPanelContext, and drawCryptPanel run on a
 * 920 x 134 picture. Drawing writes the panel rows' values back into CryptShift, so the rows set
 * by syncCryptRows or a preset load decide CryptShift after each draw.
 */
#include "stages/crypt_window.h"

#include <gtest/gtest.h>

#include "panels/hit_maps.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "support/temp_dir.h"
#include "ui/windows.h"
#include "workshop/cryptography.h"

namespace zv {
namespace {

struct CryptPanelFixture {
  test::TempDir dir;
  std::unique_ptr<AppState> app = std::make_unique<AppState>();
  ScriptedPlatform platform;
  // app is declared before context, so it already exists when the context is built from it.
  CryptPanelContext context{panelRecords(*app), &platform};
  CryptPanelFixture() {
    app->input.WorkDir = dir.path();
    app->options.RunMode = kWorkshop;
    buildHitMaps(panelRecords(*app));
  }
  // Sends a press and a release at the same point, as the buttons need both.
  void click(int x, int y) {
    onCryptMouse(kLeftDown, x, y, 0, &context);
    onCryptMouse(kLeftUp, x, y, 0, &context);
  }
};

TEST(CryptWindow, RowsRoundTripThroughTheDrawingAtTheirMaxima) {
  CryptPanelFixture f;
  f.app->panels.CryptShift = {639, 0, 1, 320, 5, 511, 0, 2, 256, 7};
  syncCryptRows(f.context);
  // Zeroing CryptShift before the draw shows that the restored values come from the rows and not
  // from CryptShift.
  f.app->panels.CryptShift = {};
  cv::Mat image(134, 920, CV_8UC3, cv::Scalar::all(255));
  drawCryptPanel(f.context, image);
  EXPECT_EQ(f.app->panels.CryptShift, (std::array<int, 10>{639, 0, 1, 320, 5, 511, 0, 2, 256, 7}));
}

TEST(CryptWindow, ButtonsSaveLoadToggleAndChooseTheKeyOnlyWhileEncrypting) {
  CryptPanelFixture f;
  f.app->panels.CryptShift[3] = 44;
  f.click(30, 66);  // save
  EXPECT_TRUE(f.dir.exists("pass.bin"));
  EXPECT_EQ(f.platform.sounds.back(), "SystemAsterisk");

  f.app->panels.CryptShift[3] = 0;
  f.click(30, 93);  // load
  EXPECT_EQ(f.app->panels.CryptShift[3], 44);
  cv::Mat image(134, 920, CV_8UC3, cv::Scalar::all(255));
  drawCryptPanel(f.context, image);
  EXPECT_EQ(f.app->panels.CryptShift[3], 44) << "the rows follow the loaded values";

  f.dir.touch("pass.bin", "foreign");
  // The short file is refused: one message, and the value loaded before stays.
  f.click(30, 93);
  EXPECT_EQ(f.platform.messages.size(), 1u);
  EXPECT_EQ(f.app->panels.CryptShift[3], 44);

  f.click(10, 50);  // the key image box
  EXPECT_EQ(f.app->panels.KeyImageInPresetOn, 1);
  f.click(10, 50);
  EXPECT_EQ(f.app->panels.KeyImageInPresetOn, 0);

  // While decrypting, the key image button opens no file dialog; while encrypting, one dialog
  // opens, answered here with a cancel.
  f.context.cryptMode = kCryptDecrypt;
  f.click(30, 120);  // key image
  EXPECT_EQ(f.platform.fileDialogs, 0);
  f.context.cryptMode = kCryptEncrypt;
  f.platform.queueFileAnswer("");
  f.click(30, 120);
  EXPECT_EQ(f.platform.fileDialogs, 1);
}

}  // namespace
}  // namespace zv
