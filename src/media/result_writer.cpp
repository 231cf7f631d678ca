/*
 * Puts the result writers behind ResultWriter: addFrame receives both the decoded frame and its
 * JPEG bytes, and each writer uses what it needs. The factories choose between a given VideoSink,
 * the program's AVI writer with Motion-JPEG or uncompressed frames, and OpenCV's VideoWriter for
 * the other codecs.
 */
#include "media/result_writer.h"

#include <opencv2/videoio.hpp>

#include "media/avi_writer.h"
#include "media/video_sink.h"

namespace zv {

namespace {

class VideoWriterResult : public ResultWriter {
 public:
  explicit VideoWriterResult(cv::VideoWriter writer) : writer_(std::move(writer)) {}
  bool addFrame(const cv::Mat& frame, const std::vector<uint8_t>&) override {
    // False only when the writer never opened; VideoWriter::write reports nothing per frame.
    if (!writer_.isOpened()) return false;
    writer_.write(frame);
    return true;
  }
  void close() override { writer_.release(); }

 private:
  cv::VideoWriter writer_;
};

class UncompressedAviResult : public ResultWriter {
 public:
  explicit UncompressedAviResult(std::unique_ptr<AviWriter> writer) : writer_(std::move(writer)) {}
  // Closes on destruction so that the AVI is finished.
  ~UncompressedAviResult() override { close(); }

  bool addFrame(const cv::Mat&, const std::vector<uint8_t>& jpeg) override {
    // False once the writer has failed or the frame was refused.
    return writer_ && !writer_->failed && addAviJpegFrame(writer_.get(), jpeg) == kAviOk;
  }
  void close() override {
    if (writer_) closeAvi(writer_);
  }

 private:
  std::unique_ptr<AviWriter> writer_;
};

// Motion-JPEG through the own writer, which goes on past any size limit:
// each JPEG file of the output size goes in as it is.
class MotionJpegAviResult : public ResultWriter {
 public:
  MotionJpegAviResult(const std::string& path, double fps, cv::Size size) : size_(size) {
    file_.open(path, size, fps, AviCodec::MotionJpeg);
  }
  bool addFrame(const cv::Mat& frame, const std::vector<uint8_t>& jpeg) override {
    // The JPEG bytes are stored unchanged only when the frame has the output size; otherwise the
    // frame is encoded anew.
    if (!jpeg.empty() && frame.size() == size_) return file_.addJpegFrame(jpeg);
    return file_.addFrame(frame);
  }
  void close() override { file_.close(); }

 private:
  cv::Size size_;
  AviFile file_;
};

class SinkResult : public ResultWriter {
 public:
  explicit SinkResult(std::unique_ptr<VideoSink> sink) : sink_(std::move(sink)) {}
  bool addFrame(const cv::Mat& frame, const std::vector<uint8_t>&) override {
    return sink_->write(frame);
  }
  void close() override { sink_->close(); }

 private:
  std::unique_ptr<VideoSink> sink_;
};

}  // namespace

std::unique_ptr<ResultWriter> openSinkResultWriter(std::unique_ptr<VideoSink> sink,
                                                   const std::string& path, double fps,
                                                   cv::Size size) {
  // The sink opens before it is wrapped; from then on its write decides each frame's answer.
  sink->open(path, fps, size);
  return std::make_unique<SinkResult>(std::move(sink));
}

std::unique_ptr<ResultWriter> openCodecResultWriter(const std::string& path,
                                                    const std::string& fourcc, double fps,
                                                    cv::Size size) {
  // Motion-JPEG goes to the program's own writer regardless of OpenCV.
  if (fourcc == "MJPG") return std::make_unique<MotionJpegAviResult>(path, fps, size);
  cv::VideoWriter writer;
  // A codec name of any other length leaves the writer unopened, so addFrame answers false.
  if (fourcc.size() == 4)
    writer.open(path, cv::VideoWriter::fourcc(fourcc[0], fourcc[1], fourcc[2], fourcc[3]), fps,
                size, true);
  return std::make_unique<VideoWriterResult>(std::move(writer));
}

std::unique_ptr<ResultWriter> openUncompressedAviResultWriter(const std::string& path,
                                                              double framePeriod) {
  return std::make_unique<UncompressedAviResult>(createAvi(path, framePeriod));
}

}  // namespace zv
