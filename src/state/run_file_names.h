// Every name a run writes into WorkDir, in one table. The code that writes a
// file takes its name from here, and the input check refuses an input of any
// of these names in WorkDir, since the run would overwrite it. Some names are
// fixed because the frame-server script refers to them.
#pragma once

#include <array>
#include <string>

namespace zv {

// The first frame and the set-up's templates.
inline constexpr char kFirstFrameFile[] = "image.bmp";
inline constexpr char kTemplateFile[] = "image1.bmp";
inline constexpr char kEnlargedTemplateFile[] = "image2.bmp";
inline constexpr char kReducedTemplateFile[] = "image3.bmp";
// The sub-sampled matcher's scaled copies of the template, copies 0 .. 11.
inline constexpr int kScaledTemplateCopies = 12;
inline std::string scaledTemplateFile(int copy) {
  return "image" + std::to_string(copy + 2) + ".bmp";
}
// The frames the grabbers write: the set-up's frame, the workshop's second
// picture and its series of earlier frames.
inline constexpr char kGrabbedFrameFile[] = "i.bmp";
inline constexpr char kSecondGrabbedFrameFile[] = "i2.bmp";
inline std::string seriesFrameFile(int k) {
  return "it" + std::to_string(k) + ".bmp";
}
// The numbered frames of a tracking run that the result video joins.
inline std::string numberedFrameFile(int k) {
  return "im" + std::to_string(k) + ".jpg";
}
// The effects' pictures of the last frame and their videos.
inline constexpr char kMagnifierPictureFile[] = "lupe.bmp";
inline constexpr char kMagnifierInsideFile[] = "imagex.bmp";
inline constexpr char kMosaicPictureFile[] = "mosaik.bmp";
inline constexpr char kEmphasizePictureFile[] = "emphasize.bmp";
inline constexpr char kColorizePictureFile[] = "colorize.bmp";
inline constexpr char kMosaicVideoFile[] = "mosaik.avi";
inline constexpr char kMagnifyVideoFile[] = "magnify.avi";
inline constexpr char kEmphasizeVideoFile[] = "emphasize.avi";
inline constexpr char kColorizeVideoFile[] = "colorize.avi";
inline constexpr char kSecondColorizeVideoFile[] = "colorize2.avi";
// The video of a cover run whose objects are blurred (mosaik.avi holds them
// under the mosaic).
inline constexpr char kBlurVideoFile[] = "blur.avi";
// The track, the script and the videos of the results.
inline constexpr char kPositionXFile[] = "x.txt";
inline constexpr char kPositionYFile[] = "y.txt";
inline constexpr char kOverlayWidthFile[] = "rex.txt";
inline constexpr char kOverlayHeightFile[] = "rey.txt";
inline constexpr char kScriptFile[] = "video.avs";
inline constexpr char kResultVideoFile[] = "thresh.avi";
inline constexpr char kFinishedVideoFile[] = "result_zv.avi";
inline constexpr char kMotionFile[] = "result_zv.txt";
inline constexpr char kStillResultFile[] = "result.bmp";
inline constexpr char kTrackReportFile[] = "track.csv";
// The plan of the run, written when the set-up ends, for the command line.
inline constexpr char kPlanFile[] = "run.toml";
// The cryptography window's presets and key.
inline constexpr char kCryptPresetFile[] = "pass.bin";
inline constexpr char kCryptKeyFile[] = "pass2.bin";
// Names the clean-up removes for the frame server's sound and bitmap copies.
inline constexpr char kSoundTrackFile[] = "aud.avi";
inline constexpr char kStabilizedBitmapFile[] = "avialt.bmp";
inline constexpr char kSecondStabilizedBitmapFile[] = "avialt2.bmp";

// Every name above as a shell pattern (fnmatch), the numbered series included.
inline constexpr std::array<const char*, 37> kRunFileNames{
    kFirstFrameFile,       kTemplateFile,
    kEnlargedTemplateFile, kReducedTemplateFile,
    "image[4-9].bmp",      "image1[0-3].bmp",
    kGrabbedFrameFile,     kSecondGrabbedFrameFile,
    "it[0-9]*.bmp",        "im[0-9]*.jpg",
    kMagnifierPictureFile, kMagnifierInsideFile,
    kMosaicPictureFile,    kEmphasizePictureFile,
    kColorizePictureFile,  kMosaicVideoFile,
    kMagnifyVideoFile,     kEmphasizeVideoFile,
    kColorizeVideoFile,    kSecondColorizeVideoFile,
    kPositionXFile,        kPositionYFile,
    kOverlayWidthFile,     kOverlayHeightFile,
    kScriptFile,           kResultVideoFile,
    kFinishedVideoFile,    kMotionFile,
    kStillResultFile,      kCryptPresetFile,
    kCryptKeyFile,         kSoundTrackFile,
    kStabilizedBitmapFile, kSecondStabilizedBitmapFile,
    kTrackReportFile,      kPlanFile,
    kBlurVideoFile};

}  // namespace zv
