// What the AVI writer needs to know of a JPEG file without decoding it.
#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <optional>
#include <vector>

namespace zv {

// The picture size in the frame header of a JPEG stream; nothing when the
// bytes do not start a JPEG stream or end before its frame header.
std::optional<cv::Size> jpegFrameSize(const std::vector<uint8_t>& bytes);

}  // namespace zv
