// The templates of a template tracking run as files in WorkDir: "image1.bmp"
// the current template, "image2.bmp" the enlarged and "image3.bmp" the
// reduced one of the last zoom step that could make them.
#pragma once

#include <string>

#include "tracking/template_tracker.h"

namespace zv {

class TemplateFiles {
 public:
  // reloadEveryStep: read the files before every step. Otherwise they are
  // read before the first step only and the set is carried in memory from
  // step to step; since every change is still written to the files at once
  // and nothing else writes them during a run, both ways see the same
  // templates, the second without decoding three bitmaps per frame.
  TemplateFiles(std::string workDir, bool reloadEveryStep);

  // Before a step: the templates as the files hold them (empty when missing).
  void load(TemplateSet& set, bool zoomSearch);
  // After a step: writes the templates the step has made or refreshed.
  void save(const TemplateSet& set, const TemplateStepResult& step) const;

  std::string currentPath() const { return dir_ + "/image1.bmp"; }
  std::string enlargedPath() const { return dir_ + "/image2.bmp"; }
  std::string reducedPath() const { return dir_ + "/image3.bmp"; }

 private:
  std::string dir_;
  bool reloadEveryStep_;
  bool loaded_ = false;
};

}  // namespace zv
