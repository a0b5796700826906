#pragma once

#include <string>
#include <string_view>

namespace velkor {

// Failures are values: file and network operations answer one of these.
enum class Error {
  ok,
  invalid_data,   // input that does not have the expected shape or range
  corrupt_file,   // a file that exists but cannot be read back as what it should hold
  unavailable,    // missing file, closed link, refused resource
  unauthorised,   // a peer or a secret that failed its check
  too_large,      // input over its size cap
  io_failed,      // the system refused a read, write, sync or rename
};

// A stable English name of the code, for logs and test output.
std::string_view error_name(Error error);

inline bool is_ok(Error error) { return error == Error::ok; }

// The readers' convention: `static Error from_value(const Value&, T& out,
// std::string* why = nullptr)` answers ok having set `out`, or the failure
// (usually invalid_data) leaving `out` as it was and, when `why` is given, a
// short English reason for logs and tests. This writes the reason and answers
// the failure.
inline Error refuse_read(std::string* why, std::string_view reason, Error error = Error::invalid_data) {
  if (why != nullptr) *why = std::string(reason);
  return error;
}

}  // namespace velkor
