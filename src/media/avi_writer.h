// The program's own AVI writer: a plain RIFF AVI with one video stream of
// uncompressed bitmaps or Motion-JPEG frames, every frame a key frame, and an
// idx1 index. The compression is chosen once, by the caller when the first
// frame arrives (the interactive program asks the user), or by the caller of
// AviFile.
//
// The file is OpenDML (AVI 2.0): when a RIFF part reaches its size limit
// (riffLimit, just under 1 GiB) the writer closes it with its standard index
// and goes on in a further part, so a file of any length keeps every frame.
// The first part also carries the legacy idx1 index, so players that know no
// OpenDML play its frames. A frame the writer cannot write (a full disk, the
// file limit, a frame larger than a part) fails with kAviErrFileWrite and the
// writer fails from then on; closing still writes the headers and the
// indexes, so the file plays with every frame written before.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "media/avi_layout.h"
#include "media/dib_bitmap.h"

namespace zv {

enum AviResult : int {
  kAviOk = 0,
  kAviErrBadParam = 106,      // missing or unsuitable bitmap or frame
  kAviErrBadHandle = 108,     // no writer
  kAviErrFileWrite = 110,     // the file could not be written, or would pass the size limit
  kAviErrCompressor = 112,    // the compression was chosen before
  kAviErrCantCompress = 117,  // a frame could not be compressed
  kAviErrUserAbort = 198,     // the user cancelled the compression choice
  kAviErrError = 199,         // the writer failed before and does nothing more
};

// Bytes of one RIFF part: common players read a part of up to 1 GiB.
inline constexpr int64_t kAviRiffLimit = (int64_t{1} << 30) - (int64_t{1} << 20);
inline constexpr int64_t kAviNoFileLimit = std::numeric_limits<int64_t>::max();
inline constexpr int kMotionJpegQuality = 95;

// The compression chosen for the stream: kHandlerUncompressed or
// kHandlerMotionJpeg; 0 when the choice was cancelled.
struct AviCompressionOptions {
  uint32_t handler = 0;
};

// One open writer. Created by createAvi, destroyed by closeAvi.
struct AviWriter {
  std::FILE* file = nullptr;
  double framePeriod = 0.0;       // milliseconds per frame, as given to createAvi
  bool videoStream = false;       // made from the first bitmap's format
  bool compressedStream = false;  // the compression has been chosen
  unsigned nextFrame = 0;
  bool failed = false;                  // set by the first failure
  int64_t riffLimit = kAviRiffLimit;    // bytes of one RIFF part
  int64_t fileLimit = kAviNoFileLimit;  // bytes of the whole file

  AviLayout layout;                  // what the headers will say
  std::vector<AviIndexEntry> index;  // idx1: the frames of the first part
  bool headerWritten = false;

  // The RIFF part being written.
  uint64_t fileEnd = 0;    // bytes written so far
  uint64_t partStart = 0;  // file offset of its 'RIFF'
  uint64_t partMovi = 0;   // file offset of its 'movi' list
  std::vector<AviStandardIndexEntry> partIndex;
  bool firstPart = true;
};

// Creates (or empties) the file. The stream runs at 1000 / trunc(framePeriod)
// frames per second. Nothing when the file cannot be opened.
std::unique_ptr<AviWriter> createAvi(const std::string& path, double framePeriod);

// Makes the video stream from the bitmap's format when needed and gives it
// the chosen compression. A cancelled choice makes the writer fail.
AviResult setAviVideoCompression(AviWriter* writer, const Bitmap* bitmap,
                                 const AviCompressionOptions& chosen);

// Writes the bitmap as the next frame, uncompressed when no compression was
// chosen. The bitmap must be a DIB section of the stream's size and depth.
AviResult addAviFrame(AviWriter* writer, const Bitmap* bitmap);

// Writes one JPEG picture as the next frame: its bytes as they are with
// Motion-JPEG, decoded into a bitmap otherwise. Makes an uncompressed stream
// of the picture's size when no stream exists yet.
AviResult addAviJpegFrame(AviWriter* writer, const std::vector<uint8_t>& jpeg);

// Finishes the headers and the index, closes the file and destroys the writer.
AviResult closeAvi(std::unique_ptr<AviWriter>& writer);

// The compressions a choice of the compression offers, in the order shown.
struct AviCompressionChoice {
  uint32_t handler;
  const char* label;
};
const std::vector<AviCompressionChoice>& aviCompressionChoices();

// A writer for callers that know their codec and frame size: no dialog.
enum class AviCodec { Uncompressed, MotionJpeg };

class AviFile {
 public:
  AviFile() = default;
  ~AviFile() { close(); }
  AviFile(const AviFile&) = delete;
  AviFile& operator=(const AviFile&) = delete;

  // Creates the file for frames of `size` at `fps` frames per second (kept to
  // a thousandth of a frame per second).
  bool open(const std::string& path, cv::Size size, double fps, AviCodec codec);
  // An 8-bit BGR or grey image of the opened size.
  bool addFrame(const cv::Mat& image);
  // A JPEG picture of the opened size; written as it is with Motion-JPEG.
  bool addJpegFrame(const std::vector<uint8_t>& jpeg);
  // Finishes the file; true when it was open and every frame went in.
  bool close();

  // The sizes of one RIFF part and of the whole file for the files opened
  // from now on; tests make them small to reach them with a few frames.
  void setSizeLimits(int64_t riffLimit, int64_t fileLimit) {
    riffLimit_ = riffLimit;
    fileLimit_ = fileLimit;
  }

  bool isOpen() const { return writer_ != nullptr; }
  int framesWritten() const { return writer_ ? static_cast<int>(writer_->nextFrame) : 0; }

 private:
  std::unique_ptr<AviWriter> writer_;
  bool allWritten_ = true;
  int64_t riffLimit_ = kAviRiffLimit;
  int64_t fileLimit_ = kAviNoFileLimit;
};

}  // namespace zv
