/*
 * Answers questions about the running build from its own tables or, while a fake is set, from the
 * fake alone, with no fallback to the real values.
 */
#include "net/link_environment.h"

#include <algorithm>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "base/features.h"
#include "base/project_settings.h"

namespace velkor {

bool LinkEnvironment::has_feature(std::string_view tag) {
  if (!_fake) return Features::has(tag);
  const auto& tags = _fake->features;
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::string LinkEnvironment::setting(std::string_view name) {
  if (!_fake) return ProjectSettings::get(name);
  const auto it = _fake->settings.find(std::string(name));
  return it == _fake->settings.end() ? std::string() : it->second;
}

std::filesystem::path LinkEnvironment::executable_folder() {
  if (_fake) return _fake->executable_folder;
#if defined(_WIN32)
  std::wstring buffer(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // A result of 0 is a failure, and one that fills the whole buffer means the path was cut short;
  // neither gives a usable folder.
  if (length == 0 || length >= buffer.size()) return {};
  buffer.resize(length);
  return std::filesystem::path(buffer).parent_path();
#else
  std::error_code error;
  // On Linux this link points at the running program. The error_code overload reports a failed
  // read without throwing.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
#endif
}

}  // namespace velkor
