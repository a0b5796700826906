#pragma once

#include <array>
#include <cstddef>

#include "arena/status_icon.h"

namespace velkor {

// The status row of a hero panel, in a fixed room: it is gathered for both
// heroes every frame and must not touch the heap. Holds each name once, in
// the order added, and at most `CAPACITY` of them.
class StatusIcons {
 public:
  static constexpr std::size_t CAPACITY = 8;

  // Adds the icon unless its name is already shown or the row is full.
  void add(StatusIcon icon) {
    if (_count == CAPACITY) return;
    for (std::size_t i = 0; i < _count; ++i) {
      if (_icons[i].name == icon.name) return;
    }
    _icons[_count++] = icon;
  }

  std::size_t size() const { return _count; }
  bool empty() const { return _count == 0; }
  const StatusIcon& operator[](std::size_t index) const { return _icons[index]; }
  const StatusIcon* begin() const { return _icons.data(); }
  const StatusIcon* end() const { return _icons.data() + _count; }

 private:
  std::array<StatusIcon, CAPACITY> _icons{};
  std::size_t _count = 0;
};

}  // namespace velkor
