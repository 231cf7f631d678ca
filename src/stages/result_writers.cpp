/*
 * Provides the result-video writers behind ResultWriter. One wraps the own AVI writer and asks for
 * its compression at the first bitmap frame. The other is a codec writer whose codec the user
 * picks at once from a fixed list. Both dialogs go through Platform::chooseItem. A cancelled
 * choice gives default compression options or an empty FourCC.
 */
#include "stages/result_writers.h"

#include "media/avi_writer.h"

namespace zv {

namespace {

// Owns the AVI writer and closes it on destruction. The first bitmap frame triggers the
// compression dialog once.
class AviWriterResult : public ResultWriter {
 public:
  AviWriterResult(std::unique_ptr<AviWriter> writer, Platform& platform)
      : writer_(std::move(writer)), platform_(platform) {}
  ~AviWriterResult() override { close(); }

  bool addFrame(const cv::Mat& frame, const std::vector<uint8_t>& jpeg) override {
    if (!writer_ || writer_->failed) return false;  // a failed writer takes nothing more
    // With a motion-JPEG layout, the caller's JPEG bytes are written and the Mat is not converted.
    if (writer_->layout.handler == kHandlerMotionJpeg)
      return addAviJpegFrame(writer_.get(), jpeg) == kAviOk;
    // Otherwise a DIB of the frame is needed, and a frame that cannot be converted is dropped with
    // false.
    const std::optional<Bitmap> bitmap = dibSectionFromImage(frame);
    if (!bitmap) return false;
    // The compression is asked only once, at the first frame that converts. The bitmap is passed
    // so the compression is set up for its format.
    if (!choiceMade_) {
      choiceMade_ = true;
      const AviCompressionOptions chosen = askAviCompression(platform_);
      setAviVideoCompression(writer_.get(), &*bitmap, chosen);
      // If the user picks motion JPEG, the first frame already goes in as JPEG.
      if (chosen.handler == kHandlerMotionJpeg)
        return addAviJpegFrame(writer_.get(), jpeg) == kAviOk;
    }
    return addAviFrame(writer_.get(), &*bitmap) == kAviOk;
  }

  void close() override {
    if (writer_) closeAvi(writer_);
  }

 private:
  std::unique_ptr<AviWriter> writer_;
  Platform& platform_;
  bool choiceMade_ = false;
};

}  // namespace

AviCompressionOptions askAviCompression(Platform& platform) {
  std::vector<std::string> labels;
  for (const AviCompressionChoice& c : aviCompressionChoices()) labels.push_back(c.label);
  const int chosen = platform.chooseItem("Video Compression", "Compressor:", labels);
  // A negative index means the dialog was cancelled, and default options are returned.
  if (chosen < 0) return {};
  return {aviCompressionChoices()[chosen].handler};
}

const std::vector<VideoWriterCodec>& videoWriterCodecs() {
  // The dialog shows the labels in this order, so the chosen index maps straight back to its
  // FourCC.
  static const std::vector<VideoWriterCodec> codecs = {
      {"MJPG", "MJPG  Motion JPEG"},
      {"XVID", "XVID  Xvid MPEG-4"},
      {"DIVX", "DIVX  DivX MPEG-4"},
      {"mp4v", "mp4v  MPEG-4 video"},
      {"H264", "H264  H.264"},
      {"FFV1", "FFV1  FFmpeg lossless"},
      {"HFYU", "HFYU  Huffyuv lossless"},
      {"I420", "I420  uncompressed YUV 4:2:0"},
  };
  return codecs;
}

std::unique_ptr<ResultWriter> openVideoWriterResult(const std::string& path, double fps,
                                                    cv::Size size, Platform& platform) {
  std::vector<std::string> labels;
  for (const VideoWriterCodec& c : videoWriterCodecs()) labels.push_back(c.label);
  const int chosen = platform.chooseItem("Video Compression", "Codec:", labels);
  // A cancelled dialog names no codec: the writer writes nothing.
  const std::string fourcc = chosen < 0 ? "" : videoWriterCodecs()[chosen].fourcc;
  return openCodecResultWriter(path, fourcc, fps, size);
}

std::unique_ptr<ResultWriter> openAviWriterResult(const std::string& path, double framePeriod,
                                                  Platform& platform) {
  // Whatever createAvi returns is wrapped. If it is empty, every addFrame returns false.
  return std::make_unique<AviWriterResult>(createAvi(path, framePeriod), platform);
}

}  // namespace zv
