/*
 * Holds the two cryptography-panel actions that report back to the user. chooseKeyImage prompts,
 * opens a file dialog, decodes the picture, turns it into key values, puts them in GridB and
 * writes them to the key file. loadPresetReporting runs loadPreset and shows a message only when a
 * file is rejected. Each message is in German when Language is 1 and in English otherwise.
 */
#include "stages/crypt_key_choice.h"

#include <opencv2/imgcodecs.hpp>

#include "stages/crypt_presets.h"
#include "workshop/cryptography.h"

namespace zv {
namespace {

constexpr int kGerman = 1;

void tellUnreadable(Platform& platform, int language, const std::string& path) {
  if (language == kGerman)
    platform.messageBox(
        "Bild auswählen",
        "Die Datei " + path + " ist kein lesbares Bild; der Schlüssel bleibt, wie er war.");
  else
    platform.messageBox("choose image", "The file " + path +
                                            " is not a readable picture; the key stays as it was.");
}

}  // namespace

bool chooseKeyImage(PanelRecords records, Platform& platform) {
  if (records.options.Language == kGerman)
    platform.messageBox("Bild auswählen", "Bitte eine Bilddatei wählen");
  else
    platform.messageBox("choose image", "Please choose an image file");
  const std::string path = platform.openFileDialog();
  // A cancelled dialog returns before any read, so GridB and the key file stay as they were.
  if (path.empty()) return false;
  const cv::Mat picture = cv::imread(path, cv::IMREAD_COLOR);
  // An unreadable file is reported, and nothing is copied or written.
  if (picture.empty()) {
    tellUnreadable(platform, records.options.Language, path);
    return false;
  }
  const std::vector<int> key = keyFromPicture(picture);
  // GridB must hold at least as many entries as keyFromPicture returns, because std::copy does not
  // check the destination's size.
  std::copy(key.begin(), key.end(), records.storage.GridB.begin());
  // The file is written only after GridB is updated, so the key on disk matches the key in memory.
  writeKeyImageFile(records.input, key);
  return true;
}

bool loadPresetReporting(PanelRecords records, Platform& platform) {
  const PresetLoadResult r = loadPreset(records.input, records.panels, records.storage);
  // A load in which both files are missing also counts as loaded and shows no message.
  if (r.outcome == PresetLoad::kLoaded) return true;
  if (records.options.Language == kGerman)
    platform.messageBox("Voreinstellung laden",
                        "Die Datei " + r.damagedFile +
                            " ist beschädigt oder keine Voreinstellung dieses Programms; "
                            "nichts wurde geladen.");
  else
    platform.messageBox("load preset", "The file " + r.damagedFile +
                                           " is damaged or not a preset of this program; "
                                           "nothing was loaded.");
  // PresetLoad has only two values, so this path is always a rejected file, named by damagedFile.
  return false;
}

}  // namespace zv
