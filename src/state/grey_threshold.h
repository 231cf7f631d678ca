// How the multi-point tracker's grey threshold is taken. The values are those
// plan files hold as greyVariant.
#pragma once

namespace zv {

enum class GreyThreshold : int {
  kAbsolute = 0,  // the threshold is a grey level
  kRelative = 1,  // measured from the darkest or brightest grey of the area
};

}  // namespace zv
