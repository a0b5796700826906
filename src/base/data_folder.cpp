#include "base/data_folder.h"

#include <cstdlib>
#include <string>

#include "base/file_io.h"

namespace velkor {

namespace fs = std::filesystem;

namespace {

fs::path& platform_root() {
  static fs::path root;
  return root;
}

// The variable's value as a path; empty when unset or empty.
fs::path environment_path(const char* name) {
#ifdef _WIN32
  // The wide form, so that folder names outside the code page survive.
  const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wide_name.c_str());
#else
  const char* value = std::getenv(name);
#endif
  return value != nullptr && *value != 0 ? fs::path(value) : fs::path();
}

fs::path utf8_path(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

fs::path system_root() {
#if defined(__ANDROID__)
  return platform_root();
#elif defined(_WIN32)
  return environment_path("APPDATA");
#else
  // Relative values are invalid by the XDG rules and are ignored.
  const fs::path xdg = environment_path("XDG_DATA_HOME");
  if (xdg.is_absolute()) return xdg;
  const fs::path home = environment_path("HOME");
  return home.empty() ? fs::path() : home / ".local" / "share";
#endif
}

}  // namespace

fs::path DataFolder::path() {
  const fs::path chosen = environment_path(OVERRIDE_VARIABLE);
  if (!chosen.empty()) return chosen;
  const fs::path root = system_root();
  return root.empty() ? fs::path() : root / utf8_path(FOLDER_NAME);
}

Error DataFolder::ensure() {
  const fs::path folder = path();
  if (folder.empty()) return Error::unavailable;
  return FileIO::ensure_folder(folder);
}

fs::path DataFolder::file(std::string_view name) {
  const fs::path folder = path();
  return folder.empty() ? fs::path() : folder / utf8_path(name);
}

void DataFolder::set_platform_root(const fs::path& root) { platform_root() = root; }

}  // namespace velkor
