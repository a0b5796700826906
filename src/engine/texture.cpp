/*
 * Builds textures with their chain of halved copies, cuts regions out as textures of their own,
 * and picks the level to draw at a given size.
 */
#include "engine/texture.h"

#include <algorithm>
#include <atomic>

namespace velkor::engine {

namespace {
std::atomic<uint64_t> last_texture_id{0};
}

Texture::Texture(Passkey, Image image, Options options, Rect2i source_region)
    : _options(options), _source_region(source_region), _id(++last_texture_id) {
  _levels.push_back(std::move(image));
  if (!options.mipmaps) return;
  while (_levels.back().width() > 1 || _levels.back().height() > 1) _levels.push_back(_levels.back().halved());
}

std::shared_ptr<Texture> Texture::create(Image image, Options options) {
  if (image.is_empty()) return nullptr;
  const Rect2i whole(Vec2i(), image.size());
  return std::make_shared<Texture>(Passkey(), std::move(image), options, whole);
}

std::shared_ptr<Texture> Texture::region(Rect2i rect) const {
  Image cut = image().cropped(rect);
  if (cut.is_empty()) return nullptr;
  const Vec2i at(std::max(0, rect.position.x), std::max(0, rect.position.y));
  // The offset adds up over nested cuts: a cut at (8, 0) from a texture that came from (32, 16)
  // records (40, 16).
  const Rect2i source(_source_region.position + at, cut.size());
  return std::make_shared<Texture>(Passkey(), std::move(cut), _options, source);
}

const Image& Texture::level(int index) const {
  return _levels[static_cast<size_t>(std::clamp(index, 0, level_count() - 1))];
}

int Texture::level_for(Vec2 on_screen) const {
  const double w = std::abs(on_screen.x);
  const double h = std::abs(on_screen.y);
  int chosen = 0;
  // Levels shrink with the index, so the first one too small ends the search: 256x256 drawn at
  // 100x60 passes 128 and stops at 64, giving level 1.
  for (int i = 1; i < level_count(); ++i) {
    if (_levels[i].width() < w || _levels[i].height() < h) break;
    chosen = i;
  }
  return chosen;
}

}  // namespace velkor::engine
