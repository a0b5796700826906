/*
 * Looks settings up by linear search: the first entry of the name decides, and an empty value
 * counts as unset.
 */
#include "base/project_settings.h"

namespace velkor {

std::string ProjectSettings::get(std::string_view name) {
  for (const Entry& entry : entries()) {
    if (entry.name == name) return std::string(entry.value);
  }
  return {};
}

bool ProjectSettings::has(std::string_view name) {
  for (const Entry& entry : entries()) {
    if (entry.name == name) return !entry.value.empty();
  }
  return false;
}

}  // namespace velkor
