#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kit/asset_loader.h"

namespace velkor {

// The pictures of one kind that a view draws every frame, each looked up
// once by name and kept. The loader's own cache builds its key string on
// every look-up; the shelf finds a kept picture without touching the heap.
// A name the loader has no picture for is kept as null, so a missing picture
// is not looked up again. Names of up to `room` pictures are kept without the
// shelf's own list growing.
class PictureShelf {
 public:
  using TexturePtr = AssetLoader::TexturePtr;
  using Loader = TexturePtr (*)(std::string_view);

  explicit PictureShelf(Loader loader, std::size_t room = 16);

  // The picture of `name` (null: none), loaded on its first look-up.
  const TexturePtr& get(std::string_view name);
  // Loads the pictures of `names` ahead of the frames that draw them.
  template <typename Names>
  void prime(const Names& names) {
    for (const auto& name : names) get(name);
  }
  std::size_t size() const { return _kept.size(); }

 private:
  struct Kept {
    std::string name;
    TexturePtr picture;
  };
  Loader _loader;
  std::vector<Kept> _kept;
};

}  // namespace velkor
