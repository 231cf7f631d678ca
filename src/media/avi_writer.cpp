/*
 * Writes an OpenDML AVI file frame by frame, keeping in AviWriter what the headers will say and
 * the count of bytes written so far (fileEnd), with the file position held at the end of the file.
 * The header block is written once the compression is chosen. Each frame chunk is then appended,
 * with an entry in the part's standard index and, in the first part, in idx1; makeRoom ends a part
 * and begins an AVIX part before a chunk would pass riffLimit. closeAvi ends the last part and
 * rewrites the header block in place with the final counts and super index. The first failed write
 * sets failed, and later frames are refused with kAviErrError.
 */
#include "media/avi_writer.h"

#include <unistd.h>

#include <cmath>
#include <numeric>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "media/jpeg_header.h"

namespace zv {

namespace {

// A frame lasts at least 1 ms and at most an hour; a frame rate of 0 (a
// video whose rate is unknown) would otherwise give no usable period.
uint32_t periodScale(double framePeriod) {
  // The negated test also turns NaN and negative periods into 1. Example: a period of 40.0 ms
  // gives scale 40, which with rate 1000 is 25 frames per second; 33.37 truncates to 33.
  if (!(framePeriod >= 1.0)) return 1;
  return static_cast<uint32_t>(std::min(framePeriod, 3600000.0));
}

bool writeBytes(std::FILE* file, const uint8_t* data, size_t size) {
  // An empty write succeeds without calling fwrite, so the data pointer of an empty vector is
  // never passed on.
  return size == 0 || std::fwrite(data, 1, size, file) == size;
}

// Writes bytes over earlier ones and returns to the end of the file.
bool writeAt(AviWriter& w, uint64_t offset, const std::vector<uint8_t>& bytes) {
  // The seek back to the end matters because appendBytes writes at the current position.
  return fseeko(w.file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
         writeBytes(w.file, bytes.data(), bytes.size()) && fseeko(w.file, 0, SEEK_END) == 0;
}

bool writeHeaderBlock(AviWriter& w) {
  const std::vector<uint8_t> block = aviHeaderBlock(w.layout);
  if (!writeAt(w, 0, block)) return false;
  // Only the first write fixes the positions: the block ends with the 12-byte header of the 'movi'
  // list (id, size, type), so that list starts 12 bytes before the block's end. Later rewrites
  // keep the block's size and leave fileEnd alone.
  if (!w.headerWritten) {
    w.fileEnd = block.size();
    w.partMovi = block.size() - 12;
  }
  w.headerWritten = true;
  return true;
}

bool appendBytes(AviWriter& w, const std::vector<uint8_t>& bytes) {
  if (!writeBytes(w.file, bytes.data(), bytes.size())) return false;
  w.fileEnd += bytes.size();
  return true;
}

uint32_t frameChunkId(const AviWriter& w) {
  return w.layout.handler == kHandlerMotionJpeg ? kChunkCompressed : kChunkUncompressed;
}

// The bytes the indexes after the part's frames take with `frames` frames.
uint64_t partIndexBytes(const AviWriter& w, size_t frames) {
  // Extension parts carry only ix00; the first part also has idx1 after its 'movi' list.
  return aviStandardIndexChunkBytes(frames) + (w.firstPart ? aviIndexChunkBytes(frames) : 0);
}

// The size the current part would have with one more frame chunk of `size` bytes.
uint64_t partBytesWith(const AviWriter& w, uint32_t size) {
  // The indexes are counted with the new frame's entry, so a part's frames and the indexes still
  // to be appended stay within riffLimit together.
  return w.fileEnd - w.partStart + aviChunkBytes(size) + partIndexBytes(w, w.partIndex.size() + 1);
}

// Ends the current part: its standard index inside its 'movi' list, idx1
// after the first part's list, and the sizes of a further part's headers.
bool finishPart(AviWriter& w) {
  if (!w.partIndex.empty()) {
    const std::vector<uint8_t> ix = aviStandardIndexChunk(frameChunkId(w), w.partMovi, w.partIndex);
    // The entry records fileEnd before the append, which is where the ix00 header goes, and the
    // part's frame count as its duration.
    w.layout.superIndex.push_back(
        {w.fileEnd, static_cast<uint32_t>(ix.size()), static_cast<uint32_t>(w.partIndex.size())});
    if (!appendBytes(w, ix)) return false;
    // In the first part ix00 lies inside the 'movi' list, so moviBytes includes it; idx1, appended
    // after the list, does not.
    if (w.firstPart) w.layout.moviBytes += ix.size();
  }
  if (w.firstPart) {
    const std::vector<uint8_t> idx1 = aviIndexChunk(w.index);
    w.layout.indexBytes = idx1.size();
    return appendBytes(w, idx1);
  }
  // The RIFF size counts everything after its 8-byte id and size; the 'movi' list size is 12 less,
  // leaving out 'AVIX' and the list's own id and size. The zero-size placeholder header is
  // overwritten in place.
  const uint64_t riffBytes = w.fileEnd - w.partStart - 8;
  return writeAt(w, w.partStart, aviExtensionHeader(riffBytes, riffBytes - 12));
}

// Begins a further part; its header sizes are filled in when it ends.
bool startExtensionPart(AviWriter& w) {
  w.firstPart = false;
  w.partStart = w.fileEnd;
  // The 'movi' list header follows the 12 bytes of 'RIFF', size and 'AVIX'; the part's standard
  // index offsets count from it.
  w.partMovi = w.fileEnd + 12;
  w.partIndex.clear();
  return appendBytes(w, aviExtensionHeader(0, 0));
}

AviResult fail(AviWriter& w, AviResult code) {
  w.failed = true;
  return code;
}

// The checks every frame and the compression choice make first.
AviResult checkWriterAndBitmap(const AviWriter* w, const Bitmap* bitmap) {
  // A missing writer is reported first, then a missing or device-dependent bitmap, and only then
  // an earlier failure.
  if (!w) return kAviErrBadHandle;
  if (!bitmap || !bitmap->dibSection) return kAviErrBadParam;
  if (w->failed) return kAviErrError;
  return kAviOk;
}

void createVideoStream(AviWriter& w, const BitmapInfoHeader& format,
                       const std::vector<uint32_t>& colors) {
  w.videoStream = true;
  w.layout.hasStream = true;
  w.layout.format = format;
  w.layout.colors = colors;
  // The first bitmap's sizeImage is only the starting value; writeFrameChunk raises it for larger
  // frames.
  w.layout.suggestedBufferSize = format.sizeImage;
}

BitmapInfoHeader bgrFormat(cv::Size size) {
  BitmapInfoHeader f;
  f.width = size.width;
  f.height = size.height;
  f.bitCount = 24;
  // Rows are padded to 4 bytes: a width of 641 gives 1923 bytes of pixels in a row of 1924.
  f.sizeImage = static_cast<uint32_t>(dibRowBytes(size.width, 24)) * size.height;
  return f;
}

// The compressing stream: its handler and the format its frames are stored in.
AviResult makeCompressedStream(AviWriter& w, uint32_t handler) {
  w.compressedStream = true;
  w.layout.handler = handler;
  // Motion-JPEG frames are always described as 24-bit pictures with the MJPG code, whatever depth
  // the first bitmap had, so its color table is dropped; the uncompressed stream keeps the first
  // bitmap's format.
  if (handler == kHandlerMotionJpeg) {
    w.layout.format = bgrFormat({w.layout.format.width, w.layout.format.height});
    w.layout.format.compression = kHandlerMotionJpeg;
    w.layout.colors.clear();
  }
  // Written once the stream format is settled, which fixes the block's size and so the position of
  // the first frame chunk.
  if (!writeHeaderBlock(w)) return fail(w, kAviErrFileWrite);
  return kAviOk;
}

bool motionJpeg(const AviWriter& w) {
  return w.layout.handler == kHandlerMotionJpeg;
}

bool suitsStream(const AviWriter& w, const Bitmap& b) {
  const BitmapInfoHeader& f = w.layout.format;
  if (b.info.width != f.width || b.info.height != f.height) return false;
  // Motion-JPEG takes 8- and 24-bit bitmaps because imageFromDib turns either into BGR;
  // uncompressed frames must match the stream's depth and color table size and hold at least the
  // sizeImage bytes that get written.
  if (motionJpeg(w)) return b.info.bitCount == 8 || b.info.bitCount == 24;
  return b.info.bitCount == f.bitCount && b.colors.size() == w.layout.colors.size() &&
         b.bits.size() >= f.sizeImage;
}

// A chunk that went in only in part (a full disk) is cut off again, so that
// the indexes written when the file closes follow the last whole frame.
void dropPartialChunk(AviWriter& w) {
  // fileEnd was not advanced for the failed chunk, so truncating to it removes exactly the partial
  // bytes; the flush first pushes buffered bytes into the file.
  std::fflush(w.file);
  if (ftruncate(fileno(w.file), static_cast<off_t>(w.fileEnd)) != 0) return;
  fseeko(w.file, 0, SEEK_END);
}

// Makes room for a frame chunk of `size` bytes: a further part when the
// current one would pass its limit. False when the frame fits in no part.
bool makeRoom(AviWriter& w, uint32_t size) {
  if (partBytesWith(w, size) <= static_cast<uint64_t>(w.riffLimit)) return true;
  // The smallest part that could hold this frame: the 24-byte extension header, the chunk and a
  // one-entry ix00 of 40 bytes. If even that passes the limit, or the current part has no frame
  // yet, a new part would not help.
  const uint64_t emptyPart =
      kAviExtensionHeaderBytes + aviChunkBytes(size) + aviStandardIndexChunkBytes(1);
  if (w.partIndex.empty() || emptyPart > static_cast<uint64_t>(w.riffLimit)) return false;
  // finishPart adds one super index entry and the new part needs one more when it ends, so a part
  // is begun only while at most 254 entries exist.
  if (w.layout.superIndex.size() + 1 >= kSuperIndexEntries) return false;
  return finishPart(w) && startExtensionPart(w);
}

AviResult writeFrameChunk(AviWriter& w, const uint8_t* data, uint32_t size) {
  if (!makeRoom(w, size)) return fail(w, kAviErrFileWrite);
  // The file limit is checked with this part's indexes still to come, since closing appends
  // exactly those.
  const uint64_t end = w.fileEnd + aviChunkBytes(size) + partIndexBytes(w, w.partIndex.size() + 1);
  if (end > static_cast<uint64_t>(w.fileLimit)) return fail(w, kAviErrFileWrite);
  const uint32_t id = frameChunkId(w);
  const std::vector<uint8_t> header = aviChunkHeader(id, size);
  const uint8_t pad = 0;
  // An odd size gets one zero byte so the next chunk starts on an even offset; the index sizes
  // leave that byte out.
  if (!writeBytes(w.file, header.data(), header.size()) || !writeBytes(w.file, data, size) ||
      ((size & 1) && !writeBytes(w.file, &pad, 1))) {
    dropPartialChunk(w);
    return fail(w, kAviErrFileWrite);
  }
  // The offset points at the data, 8 bytes past the chunk header, counted from the part's 'movi'
  // list header; fileEnd is read before it is advanced.
  w.partIndex.push_back({static_cast<uint32_t>(w.fileEnd + 8 - w.partMovi), size});
  w.fileEnd += aviChunkBytes(size);
  if (w.firstPart) {
    // idx1 offsets count from the 'movi' type field, 4 bytes before the first chunk: the first
    // frame gets 4, and a frame after a 101-byte one gets 4 + 110 = 114.
    w.index.push_back({id, kIndexKeyFrame, static_cast<uint32_t>(4 + w.layout.moviBytes), size});
    w.layout.moviBytes += aviChunkBytes(size);
    w.layout.frames = static_cast<uint32_t>(w.index.size());
  }
  // The counters change only after the whole chunk is in, so a failed frame leaves them at the
  // last whole frame.
  ++w.nextFrame;
  w.layout.totalFrames = w.nextFrame;
  w.layout.largestFrameBytes = std::max(w.layout.largestFrameBytes, size);
  w.layout.suggestedBufferSize = std::max(w.layout.suggestedBufferSize, size);
  return kAviOk;
}

AviResult writeJpegBytes(AviWriter& w, const std::vector<uint8_t>& jpeg) {
  return writeFrameChunk(w, jpeg.data(), static_cast<uint32_t>(jpeg.size()));
}

AviResult writeCompressedImage(AviWriter& w, const cv::Mat& image) {
  std::vector<uint8_t> jpeg;
  // An empty image, which imageFromDib returns for a bitmap it cannot read, counts as a
  // compression failure and fails the writer.
  if (image.empty() ||
      !cv::imencode(".jpg", image, jpeg, {cv::IMWRITE_JPEG_QUALITY, kMotionJpegQuality}))
    return fail(w, kAviErrCantCompress);
  return writeJpegBytes(w, jpeg);
}

AviResult writeBitmap(AviWriter& w, const Bitmap& b) {
  if (motionJpeg(w)) return writeCompressedImage(w, imageFromDib(b));
  // Exactly sizeImage bytes of the bits go in, whatever their vector holds beyond that.
  return writeFrameChunk(w, b.bits.data(), w.layout.format.sizeImage);
}

}  // namespace

const std::vector<AviCompressionChoice>& aviCompressionChoices() {
  static const std::vector<AviCompressionChoice> choices = {
      {kHandlerUncompressed, "Full Frames (Uncompressed)"},
      {kHandlerMotionJpeg, "Motion JPEG"},
  };
  return choices;
}

std::unique_ptr<AviWriter> createAvi(const std::string& path, double framePeriod) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return nullptr;
  auto w = std::make_unique<AviWriter>();
  w->file = file;
  w->framePeriod = framePeriod;
  w->layout.scale = periodScale(framePeriod);
  w->layout.rate = 1000;
  return w;
}

AviResult setAviVideoCompression(AviWriter* writer, const Bitmap* bitmap,
                                 const AviCompressionOptions& chosen) {
  if (AviResult r = checkWriterAndBitmap(writer, bitmap); r != kAviOk) return r;
  AviWriter& w = *writer;
  // A second choice is refused without failing the writer.
  if (w.compressedStream) return kAviErrCompressor;
  if (!w.videoStream) createVideoStream(w, bitmap->info, bitmap->colors);
  // The stream was made before the choice is checked, so a cancelled choice still leaves a stream
  // for the header written at close.
  if (chosen.handler == 0) return fail(w, kAviErrUserAbort);
  return makeCompressedStream(w, chosen.handler);
}

AviResult addAviFrame(AviWriter* writer, const Bitmap* bitmap) {
  if (AviResult r = checkWriterAndBitmap(writer, bitmap); r != kAviOk) return r;
  AviWriter& w = *writer;
  if (!w.videoStream) createVideoStream(w, bitmap->info, bitmap->colors);
  if (!w.compressedStream) {
    if (AviResult r = makeCompressedStream(w, kHandlerUncompressed); r != kAviOk) return r;
  }
  // A refused bitmap leaves the writer working, so later frames may still go in.
  if (!suitsStream(w, *bitmap)) return kAviErrBadParam;  // nothing written
  return writeBitmap(w, *bitmap);
}

AviResult addAviJpegFrame(AviWriter* writer, const std::vector<uint8_t>& jpeg) {
  if (!writer) return kAviErrBadHandle;
  const std::optional<cv::Size> size = jpegFrameSize(jpeg);
  if (!size) return kAviErrBadParam;
  AviWriter& w = *writer;
  if (w.failed) return kAviErrError;
  // With no stream yet the JPEG's size gives a 24-bit stream with no color table.
  if (!w.videoStream) createVideoStream(w, bgrFormat(*size), {});
  if (!w.compressedStream) {
    if (AviResult r = makeCompressedStream(w, kHandlerUncompressed); r != kAviOk) return r;
  }
  if (size->width != w.layout.format.width || size->height != w.layout.format.height)
    return kAviErrBadParam;
  // The JPEG bytes go in unchanged, never decoded.
  if (motionJpeg(w)) return writeJpegBytes(w, jpeg);
  // The picture is decoded to the stream's depth: grey for an 8-bit stream, giving an 8-bit DIB
  // with a 256-entry grey table, BGR otherwise. A picture that does not decode gives no bitmap and
  // is refused.
  const bool grey = w.layout.format.bitCount == 8;
  const cv::Mat image = cv::imdecode(jpeg, grey ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR);
  const std::optional<Bitmap> bitmap = dibSectionFromImage(image);
  if (!bitmap || !suitsStream(w, *bitmap)) return kAviErrBadParam;
  return writeBitmap(w, *bitmap);
}

AviResult closeAvi(std::unique_ptr<AviWriter>& writer) {
  if (!writer) return kAviErrBadHandle;
  AviWriter& w = *writer;
  // A writer whose compression was never chosen has no header yet, so one is written now to fix
  // the positions finishPart counts from.
  bool ok = w.headerWritten || writeHeaderBlock(w);
  // This runs for a failed writer too: the last indexes and the rewritten header describe every
  // frame written before.
  ok = ok && finishPart(w);
  ok = ok && writeHeaderBlock(w);
  // The file is closed even after a failed step, and a failing fclose also makes the result an
  // error.
  ok = (std::fclose(w.file) == 0) && ok;
  writer.reset();
  return ok ? kAviOk : kAviErrFileWrite;
}

bool AviFile::open(const std::string& path, cv::Size size, double fps, AviCodec codec) {
  // A file still open is finished first; its result is not reported.
  close();
  if (!(fps > 0.0) || size.width <= 0 || size.height <= 0) return false;
  writer_ = createAvi(path, 1000.0 / fps);
  if (!writer_) return false;
  writer_->riffLimit = riffLimit_;
  writer_->fileLimit = fileLimit_;
  // The frame rate is kept as a reduced fraction of thousandths: 29.97 fps gives 29970/1000,
  // reduced by 10 to rate 2997 and scale 100. The max keeps rates that round to 0 at 1.
  const long long rate = std::max(1LL, std::llround(fps * 1000.0));
  const long long divisor = std::gcd(rate, 1000LL);
  writer_->layout.rate = static_cast<uint32_t>(rate / divisor);
  writer_->layout.scale = static_cast<uint32_t>(1000 / divisor);
  createVideoStream(*writer_, bgrFormat(size), {});
  const uint32_t handler =
      codec == AviCodec::MotionJpeg ? kHandlerMotionJpeg : kHandlerUncompressed;
  // A failed header write leaves the writer open and failed, so its frames fail until close.
  allWritten_ = makeCompressedStream(*writer_, handler) == kAviOk;
  return allWritten_;
}

bool AviFile::addFrame(const cv::Mat& image) {
  if (!writer_ || image.empty() || image.depth() != CV_8U) return allWritten_ = false;
  cv::Mat bgr = image;
  // Grey images become BGR, since the stream made by open is always 24-bit.
  if (image.channels() == 1) cv::cvtColor(image, bgr, cv::COLOR_GRAY2BGR);
  AviResult r = kAviErrBadParam;
  if (bgr.type() != CV_8UC3 || bgr.cols != writer_->layout.format.width ||
      bgr.rows != writer_->layout.format.height) {
    r = kAviErrBadParam;
  } else if (writer_->failed) {
    r = kAviErrError;
  } else if (motionJpeg(*writer_)) {
    r = writeCompressedImage(*writer_, bgr);
  } else if (const std::optional<Bitmap> b = dibSectionFromImage(bgr)) {
    r = addAviFrame(writer_.get(), &*b);
  }
  if (r != kAviOk) allWritten_ = false;
  return r == kAviOk;
}

bool AviFile::addJpegFrame(const std::vector<uint8_t>& jpeg) {
  const bool ok = writer_ && addAviJpegFrame(writer_.get(), jpeg) == kAviOk;
  if (!ok) allWritten_ = false;
  return ok;
}

bool AviFile::close() {
  if (!writer_) return false;
  const bool closed = closeAvi(writer_) == kAviOk;
  const bool ok = closed && allWritten_;
  // Reset for the next open; the result above is false when any frame was refused, even if the
  // file closed well.
  allWritten_ = true;
  return ok;
}

}  // namespace zv
