/*
 * Keeps looked-up pictures in a list searched by name; a reference from get() holds until a new
 * name outgrows the reserved room.
 */
#include "arena/picture_shelf.h"

#include <algorithm>

namespace velkor {

PictureShelf::PictureShelf(Loader loader, std::size_t room) : _loader(loader) { _kept.reserve(room); }

const PictureShelf::TexturePtr& PictureShelf::get(std::string_view name) {
  const auto kept = std::ranges::find(_kept, name, &Kept::name);
  if (kept != _kept.end()) return kept->picture;
  return _kept.emplace_back(Kept{std::string(name), _loader(name)}).picture;
}

}  // namespace velkor
