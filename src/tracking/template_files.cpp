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

}  // namespace

TemplateFiles::TemplateFiles(std::string workDir, bool reloadEveryStep)
    : dir_(std::move(workDir)), reloadEveryStep_(reloadEveryStep) {}

void TemplateFiles::load(TemplateSet& set, bool zoomSearch) {
  if (loaded_ && !reloadEveryStep_) return;
  set.current = readIfPresent(currentPath());
  if (zoomSearch) {
    set.enlarged = readIfPresent(enlargedPath());
    set.reduced = readIfPresent(reducedPath());
  }
  loaded_ = true;
}

void TemplateFiles::save(const TemplateSet& set, const TemplateStepResult& step) const {
  if (step.templateRefreshed) cv::imwrite(currentPath(), set.current);
  if (step.enlargedMade) cv::imwrite(enlargedPath(), set.enlarged);
  if (step.reducedMade) cv::imwrite(reducedPath(), set.reduced);
}

}  // namespace zv
