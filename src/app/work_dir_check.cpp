/*
 * Checks whether the video's folder can take the run's files by writing a probe file there and
 * removing it again, and tells the user, in English or German, when the folder cannot be written,
 * is held by another run, or has no room for one frame. checkWorkDirWritable probes with an empty
 * file before the run writes anything. showWorkDirFull probes with as many bytes as one grabbed
 * frame's bitmap takes. showWorkDirBusy only shows its message.
 */
#include "app/work_dir_check.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "app/messages.h"
#include "state/work_dir.h"

namespace zv {

namespace {

// Each message is a title and a text in English, then the same in German; each text ends in a line
// break.
const Message kWorkDirUnwritable{
    {"hint",
     "The folder of the video cannot be written, so the run ends; no file has been changed:\n"},
    {"Hinweis",
     "In den Ordner des Videos kann nicht geschrieben werden, daher endet der Lauf; keine Datei "
     "wurde verändert:\n"}};
const Message kWorkDirBusy{
    {"hint",
     "Another run is writing into the folder of the video, so this run ends; no file has been "
     "changed:\n"},
    {"Hinweis",
     "Ein anderer Lauf schreibt in den Ordner des Videos, daher endet dieser Lauf; keine Datei "
     "wurde verändert:\n"}};
const Message kWorkDirFull{
    {"hint",
     "No picture of the run can be written into the folder of the video (is the disk full?), so "
     "the run ends:\n"},
    {"Hinweis",
     "In den Ordner des Videos kann kein Bild des Laufs geschrieben werden (ist der Datenträger "
     "voll?), daher endet der Lauf:\n"}};

// The bitmap of one frame as the grabber writes it: a 54-byte header and
// 24-bit rows padded to 4 bytes.
size_t frameBitmapBytes(const InputState& input) {
  // A width or height of zero or below counts as 0, so such a frame takes only the 54-byte header.
  // For 640 x 480 each row is 1920 bytes, already a multiple of 4, and 1920 * 480 + 54 gives
  // 921654. A width of 1 takes 3 bytes, padded to 4.
  const size_t width = input.FrameWidth > 0 ? static_cast<size_t>(input.FrameWidth) : 0;
  const size_t height = input.FrameHeight > 0 ? static_cast<size_t>(input.FrameHeight) : 0;
  return 54 + (width * 3 + 3) / 4 * 4 * height;
}

}  // namespace

bool workDirTakes(const std::string& workDir, size_t bytes) {
  if (workDir.empty()) return false;
  // The process id in the name keeps two runs that probe the same folder from writing the same
  // file.
  const std::string probe = workDirFile(workDir, ".zv_write_check_" + std::to_string(getpid()));
  bool written = false;
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::vector<char> block(64 * 1024, 0);
    // Writes in blocks of 64 KiB and stops at the first failed write; 921654 bytes take 14 full
    // blocks and then 4150 bytes.
    for (size_t left = bytes; out && left > 0;) {
      const size_t n = left < block.size() ? left : block.size();
      out.write(block.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
    // Flushing lets a write still held in the buffer fail here, where it is seen, rather than when
    // the stream closes at the end of the block.
    out.flush();
    written = static_cast<bool>(out);
  }
  // The probe is removed even when writing failed, and a probe that cannot be removed also gives
  // false.
  const bool removed = std::remove(probe.c_str()) == 0;
  return written && removed;
}

bool checkWorkDirWritable(const StartOptions& options, const InputState& input,
                          Platform& platform) {
  if (workDirTakes(input.WorkDir, 0)) return true;
  showMessage(platform, options.Language, kWorkDirUnwritable, input.WorkDir);
  return false;
}

bool showWorkDirFull(const StartOptions& options, const InputState& input, Platform& platform) {
  // True means the folder is at fault and its message was shown. A still image is not grabbed
  // frame by frame, so it never gets this message.
  if (options.StillImageInput || workDirTakes(input.WorkDir, frameBitmapBytes(input))) return false;
  showMessage(platform, options.Language, kWorkDirFull, input.WorkDir);
  return true;
}

void showWorkDirBusy(const StartOptions& options, const InputState& input, Platform& platform) {
  showMessage(platform, options.Language, kWorkDirBusy, input.WorkDir);
}

}  // namespace zv
