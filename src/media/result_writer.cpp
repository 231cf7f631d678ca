#include "media/result_writer.h"

#include <opencv2/videoio.hpp>

#include "media/avi_writer.h"

namespace zv {

namespace {

class VideoWriterResult : public ResultWriter {
 public:
  explicit VideoWriterResult(cv::VideoWriter writer) : writer_(std::move(writer)) {}
  bool addFrame(const cv::Mat& frame, const std::vector<uint8_t>&) override {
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
  ~UncompressedAviResult() override { close(); }

  bool addFrame(const cv::Mat&, const std::vector<uint8_t>& jpeg) override {
    return writer_ && !writer_->failed && addAviJpegFrame(writer_.get(), jpeg) == kAviOk;
  }
  void close() override {
    if (writer_) closeAvi(writer_);
  }

 private:
  std::unique_ptr<AviWriter> writer_;
};

}  // namespace

std::unique_ptr<ResultWriter> openCodecResultWriter(const std::string& path,
                                                    const std::string& fourcc, double fps,
                                                    cv::Size size) {
  cv::VideoWriter writer;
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
