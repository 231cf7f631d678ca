// The command line called as the shell calls it, in this process: "zelkova"
// and the arguments; its exit code.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"

namespace zv::test {

inline int runZelkova(std::vector<std::string> args) {
  args.insert(args.begin(), "zelkova");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return runCommandLine(static_cast<int>(args.size()), argv.data());
}

}  // namespace zv::test
