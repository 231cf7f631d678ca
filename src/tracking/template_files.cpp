/*
 * Reads and writes the current, enlarged and reduced templates in the work directory. Load fills a
 * set from the files. Save copies each changed template into a pending set. Flush writes each
 * pending one and drops it, and the destructor calls flush.
 */
#include "tracking/template_files.h"

#include <filesystem>
#include <opencv2/imgcodecs.hpp>

namespace zv {

cv::Mat readTemplateIfPresent(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return cv::Mat();
  return cv::imread(path, cv::IMREAD_COLOR);
}

namespace {

// Releasing the picture after the write keeps a later flush from writing it again; an empty
// picture means nothing is pending.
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
  // Without exchange on every step, only the first call reads the files; later steps keep the set
  // in memory.
  if (loaded_ && !exchangeEveryStep_) return;
  set.current = readTemplateIfPresent(currentPath());
  if (zoomSearch) {
    set.enlarged = readTemplateIfPresent(enlargedPath());
    set.reduced = readTemplateIfPresent(reducedPath());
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
