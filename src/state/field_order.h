// Which field of an interlaced frame comes first in time. The values are
// those plan files hold as fieldOrder.
#pragma once

namespace zv {

enum class FieldOrder : int { kTopFirst = 0, kBottomFirst = 1 };

}  // namespace zv
