/*
 * Maps error codes to string literals, so the returned views never dangle.
 */
#include "core/error.h"

namespace velkor {

std::string_view error_name(Error error) {
  switch (error) {
    case Error::ok: return "ok";
    case Error::invalid_data: return "invalid data";
    case Error::corrupt_file: return "corrupt file";
    case Error::unavailable: return "unavailable";
    case Error::unauthorised: return "unauthorised";
    case Error::too_large: return "too large";
    case Error::io_failed: return "input/output failed";
  }
  // Reached only when a cast integer matches no enumerator.
  return "unknown";
}

}  // namespace velkor
