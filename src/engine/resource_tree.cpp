/*
 * Maps relative names to paths under the root and reads files there. Reads and existence checks go
 * through resolve(), whose empty path means refused.
 */
#include "engine/resource_tree.h"

#include <cstdio>
#include <system_error>

#include "base/file_io.h"

namespace velkor::engine {

std::filesystem::path ResourceTree::resolve(std::string_view relative) const {
  // A NUL would cut the name short once it is passed on as a C string.
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return {};
  const std::filesystem::path path(relative);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return {};
  // Whole components are compared, so "a/../b" is refused although it stays inside, while "a..b"
  // passes.
  for (const std::filesystem::path& part : path) {
    if (part == "..") return {};
  }
  return _root / path;
}

bool ResourceTree::exists(std::string_view relative) const {
  const std::filesystem::path path = resolve(relative);
  // With an error code the check does not throw on a failed lookup; it answers false.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

Error ResourceTree::read_bytes(std::string_view relative, std::string& out) const {
  out.clear();
  if (!exists(relative)) return Error::unavailable;
  const Error error = FileIO::read(resolve(relative), MAX_FILE_BYTES, out);
  // Callers can tell an oversized file apart; other read failures look like a missing file.
  if (error == Error::too_large) return error;
  return error == Error::ok ? Error::ok : Error::unavailable;
}

Image ResourceTree::load_image(std::string_view relative, Error* error) const {
  std::string bytes;
  Error status = read_bytes(relative, bytes);
  Image image;
  if (status == Error::ok) image = Image::decode(bytes, &status);
  if (status != Error::ok) {
    std::fprintf(stderr, "engine: no picture at %.*s (%.*s)\n", static_cast<int>(relative.size()), relative.data(),
                 static_cast<int>(error_name(status).size()), error_name(status).data());
  }
  if (error) *error = status;
  return image;
}

}  // namespace velkor::engine
