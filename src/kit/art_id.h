#pragma once

#include <string_view>

namespace velkor {

// Picture ids that become file names: one or more ASCII letters, digits and
// "_", not starting with a digit. Nothing else can name a directory, a drive
// ("C:x") or a device, whatever the platform.
class ArtId {
 public:
  static bool is_identifier(std::string_view id) {
    if (id.empty() || (id.front() >= '0' && id.front() <= '9')) return false;
    for (const char c : id) {
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      const bool digit = c >= '0' && c <= '9';
      if (!letter && !digit && c != '_') return false;
    }
    return true;
  }
};

}  // namespace velkor
