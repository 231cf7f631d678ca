/*
 * Rethrows the handled exception to name it by type: OpenCV errors with function and message,
 * standard ones by what().
 */
#include "app/exception_text.h"

#include <exception>
#include <opencv2/core.hpp>

namespace zv {

std::string describeCurrentException() {
  try {
    throw;
  } catch (const cv::Exception& e) {
    return "image library, " + e.func + ": " + e.err;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace zv
