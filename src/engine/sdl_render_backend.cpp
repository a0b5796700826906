#include "engine/sdl_render_backend.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor::engine {

// The canvas's vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

SDL_BlendMode sdl_blend(BlendMode blend) { return blend == BlendMode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : _renderer(renderer) {}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::create_software(Vec2i size) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::fprintf(stderr, "engine: no surface for software drawing: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    std::fprintf(stderr, "engine: no software renderer: %s\n", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto backend = std::make_unique<SdlRenderBackend>(renderer);
  backend->_surface = surface;
  backend->_owns_renderer = true;
  return backend;
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, uploaded] : _uploaded) release(uploaded);
  _uploaded.clear();
  if (_owns_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

Vec2 SdlRenderBackend::output_size() const {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return Vec2();
  return Vec2(w, h);
}

void SdlRenderBackend::begin_frame(const Rect2& canvas_area, Color canvas_color) {
  SDL_RenderSetClipRect(_renderer, nullptr);
  _clip_known = true;
  _clipped = false;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  const SDL_FRect area{static_cast<float>(canvas_area.position.x), static_cast<float>(canvas_area.position.y),
                       static_cast<float>(canvas_area.size.x), static_cast<float>(canvas_area.size.y)};
  SDL_SetRenderDrawColor(_renderer, canvas_color.r8(), canvas_color.g8(), canvas_color.b8(), 255);
  SDL_RenderFillRectF(_renderer, &area);
}

void SdlRenderBackend::set_clip(const BatchKey& key) {
  if (_clip_known && _clipped == key.clipped && (!key.clipped || _clip == key.clip)) return;
  _clip_known = true;
  _clipped = key.clipped;
  _clip = key.clip;
  if (!key.clipped) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const SDL_Rect rect{static_cast<int>(key.clip.position.x), static_cast<int>(key.clip.position.y),
                      static_cast<int>(key.clip.size.x), static_cast<int>(key.clip.size.y)};
  SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderBackend::draw_geometry(const BatchKey& key, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  set_clip(key);
  SDL_Texture* texture = nullptr;
  if (key.texture) {
    texture = upload(*key.texture, key.mip_level);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, sdl_blend(key.blend));
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, sdl_blend(key.blend));
  }
  SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

SDL_Texture* SdlRenderBackend::upload(const Texture& texture, int level) {
  Uploaded& entry = _uploaded[texture.id()];
  if (entry.levels.empty()) {
    entry.owner = texture.weak_from_this();
    entry.levels.assign(static_cast<size_t>(texture.level_count()), nullptr);
  }
  level = std::clamp(level, 0, texture.level_count() - 1);
  SDL_Texture*& slot = entry.levels[static_cast<size_t>(level)];
  if (slot) return slot;
  const Image& image = texture.level(level);
  slot = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (!slot) {
    std::fprintf(stderr, "engine: a %dx%d texture could not be made: %s\n", image.width(), image.height(),
                 SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(slot, nullptr, image.data().data(), image.width() * 4);
  SDL_SetTextureScaleMode(slot, texture.filter() == Texture::Filter::nearest ? SDL_ScaleModeNearest
                                                                              : SDL_ScaleModeLinear);
  return slot;
}

void SdlRenderBackend::release(Uploaded& uploaded) {
  for (SDL_Texture*& texture : uploaded.levels) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
}

void SdlRenderBackend::sweep() {
  for (auto it = _uploaded.begin(); it != _uploaded.end();) {
    if (it->second.owner.expired()) {
      release(it->second);
      it = _uploaded.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderBackend::end_frame() {
  if (++_frames % SWEEP_FRAMES == 0) sweep();
}

void SdlRenderBackend::present() {
  if (_surface) {
    SDL_RenderFlush(_renderer);
    return;
  }
  SDL_RenderPresent(_renderer);
}

Image SdlRenderBackend::render(Canvas& canvas, SceneTree& tree, Vec2i size) {
  std::unique_ptr<SdlRenderBackend> software = create_software(size);
  if (!software) return Image();
  canvas.paint_to(tree, *software);
  return software->read_pixels();
}

Image SdlRenderBackend::read_pixels() {
  SDL_RenderFlush(_renderer);
  if (_surface) return Image::from_surface(_surface);
  const Vec2 size = output_size();
  const int w = static_cast<int>(size.x);
  const int h = static_cast<int>(size.y);
  if (w <= 0 || h <= 0) return Image();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) return Image();
  return Image::from_rgba(w, h, std::move(pixels));
}

}  // namespace velkor::engine
