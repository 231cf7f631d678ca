// The compression dialog of the own AVI writer: what it offers, and the
// compression each answer gives the writer.
#include "stages/result_writers.h"

#include <gtest/gtest.h>

#include "platform/scripted_platform.h"

namespace zv {
namespace {

TEST(AviCompressionDialog, OffersBothCompressionsAndACancelChoosesNone) {
  struct Case {
    int answer;
    uint32_t handler;
  };
  for (const Case& c : {Case{0, kHandlerUncompressed}, Case{1, kHandlerMotionJpeg}, Case{-1, 0}}) {
    SCOPED_TRACE(c.answer);
    ScriptedPlatform platform;
    platform.queueChoice(c.answer);
    EXPECT_EQ(askAviCompression(platform).handler, c.handler);
    ASSERT_EQ(platform.choices.size(), 1u);
    EXPECT_EQ(platform.choices[0].items,
              (std::vector<std::string>{"Full Frames (Uncompressed)", "Motion JPEG"}));
  }
}

}  // namespace
}  // namespace zv
