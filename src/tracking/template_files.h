// The templates of a template tracking run as files in WorkDir: "image1.bmp"
// the current template, "image2.bmp" the enlarged and "image3.bmp" the
// reduced one of the last zoom step that could make them.
#pragma once

#include <string>

#include "state/run_file_names.h"
#include "tracking/template_tracker.h"

namespace zv {

// A template file, or an empty picture when there is none: a scaled template
// is missing until a zoom step first makes it, which is no error worth a
// console line from the image reader.
cv::Mat readTemplateIfPresent(const std::string& path);

class TemplateFiles {
 public:
  // exchangeEveryStep: the files are written whenever a step changes a
  // template and read again before every step. Otherwise they are read before
  // the first step, the set is carried in memory, and the changed templates
  // are written when the run ends: nothing else reads them during a run, and
  // rewriting a bitmap per frame costs a file flush per frame on a journaling
  // file system, more than the matching itself.
  TemplateFiles(std::string workDir, bool exchangeEveryStep);
  ~TemplateFiles();
  TemplateFiles(const TemplateFiles&) = delete;
  TemplateFiles& operator=(const TemplateFiles&) = delete;

  // Before a step: the templates as the files hold them (empty when missing).
  void load(TemplateSet& set, bool zoomSearch);
  // After a step: the templates the step has made or refreshed.
  void save(const TemplateSet& set, const TemplateStepResult& step);
  // Writes what is not written yet.
  void flush();

  std::string currentPath() const { return dir_ + "/" + kTemplateFile; }
  std::string enlargedPath() const { return dir_ + "/" + kEnlargedTemplateFile; }
  std::string reducedPath() const { return dir_ + "/" + kReducedTemplateFile; }

 private:
  std::string dir_;
  bool exchangeEveryStep_;
  bool loaded_ = false;
  TemplateSet unwritten_;  // templates changed since they were last written
};

}  // namespace zv
