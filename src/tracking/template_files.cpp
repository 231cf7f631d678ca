#include "tracking/template_files.h"

#include <filesystem>
#include <opencv2/imgcodecs.hpp>

namespace zv {

namespace {

// A scaled template is missing until a zoom step first makes it; that is no
// error worth a console line from the image reader.
cv::Mat readIfPresent(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return cv::Mat();
  return cv::imread(path, cv::IMREAD_COLOR);
}

void writeAndForget(const std::string& path, cv::Mat& image) {
  if (image.empty()) return;
  cv::imwrite(path, image);
  image.release();
}

}  // namespace

TemplateFiles::TemplateFiles(std::string workDir, bool exchangeEveryStep)
    : dir_(std::move(workDir)), exchangeEveryStep_(exchangeEveryStep) {}

TemplateFiles::~TemplateFiles() {
  flush();
}

void TemplateFiles::load(TemplateSet& set, bool zoomSearch) {
  if (loaded_ && !exchangeEveryStep_) return;
  set.current = readIfPresent(currentPath());
  if (zoomSearch) {
    set.enlarged = readIfPresent(enlargedPath());
    set.reduced = readIfPresent(reducedPath());
  }
  loaded_ = true;
}

void TemplateFiles::save(const TemplateSet& set, const TemplateStepResult& step) {
  if (step.templateRefreshed) unwritten_.current = set.current;
  if (step.enlargedMade) unwritten_.enlarged = set.enlarged;
  if (step.reducedMade) unwritten_.reduced = set.reduced;
  if (exchangeEveryStep_) flush();
}

void TemplateFiles::flush() {
  writeAndForget(currentPath(), unwritten_.current);
  writeAndForget(enlargedPath(), unwritten_.enlarged);
  writeAndForget(reducedPath(), unwritten_.reduced);
}

}  // namespace zv
