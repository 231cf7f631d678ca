// The guide buttons of the start screen open these PDF documents from the
// data directory: each must be a complete PDF with a title page and at least
// one more page of guidance, in both languages.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "panels/start_layout.h"

namespace zv {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Page objects are dictionaries of type /Page; the page tree's own nodes are
// of type /Pages and must not count.
int pageCount(const std::string& pdf) {
  static const std::regex page(R"(/Type\s*/Page(?![A-Za-z]))");
  return static_cast<int>(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

std::vector<std::string> documentNames() {
  std::vector<std::string> names;
  for (const char* prefix : {"", "d"}) {
    for (const char* name : kHelpDocuments) names.push_back(prefix + std::string(name));
  }
  return names;
}

TEST(PageCount, CountsPagesButNotThePageTree) {
  EXPECT_EQ(pageCount("<< /Type /Pages /Count 2 >> << /Type /Page >> << /Type/Page\n>>"), 2);
  EXPECT_EQ(pageCount("<< /Type /Pages /Kids [] /Count 0 >>"), 0);
}

class HelpDocument : public ::testing::TestWithParam<std::string> {};

TEST_P(HelpDocument, IsACompletePdfWithAPageOfGuidance) {
  const std::string path = std::string(ZV_DATA_DIR) + "/" + GetParam();
  const std::string pdf = readFile(path);
  ASSERT_GT(pdf.size(), 1000u) << path << " is missing or nearly empty";
  EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0) << path;
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos) << path << " is cut short";
  EXPECT_GE(pageCount(pdf), 2) << path << " holds less than a title and a page of guidance";
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpDocument, ::testing::ValuesIn(documentNames()),
                         testName);

}  // namespace
}  // namespace zv
