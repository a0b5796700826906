/*
 * Turns batches of triangles into SDL draw calls on one of three targets: a layer texture, the
 * kept-frame texture or the output itself. begin_layer() and begin_kept_frame() switch the target
 * and their end calls switch it back, so a layer may be drawn while a kept frame is open. Fills
 * and composing stay within the areas of limit_to() until end_kept_frame() copies the result to
 * the window and drops the limit. The clip last set is cached, and a one-pixel probe finds out
 * whether the window's buffer survives presenting, which decides how much has to be copied.
 */
#include "engine/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstddef>
#include <cstdio>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor::engine {

// The canvas's vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// Equal sizes would not show two fields in swapped places, so the offsets are checked as well:
// draw_geometry() reinterprets the array without converting anything.
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

SDL_BlendMode sdl_blend(BlendMode blend) { return blend == BlendMode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

// Without a limit `copy` gets the whole rectangle; with one it is called once for each area that
// meets it. A 100x100 rectangle at the origin and limits of 10x10 at (0, 0) and (200, 0) give one
// call, with the first 10x10. A limit with no areas lets nothing through, and areas that overlap
// have their shared part passed twice.
template <typename Copy>
void SdlRenderBackend::within_limit(const Rect2& rect, Copy&& copy) const {
  if (!_limited) {
    if (rect.has_area()) copy(rect);
    return;
  }
  for (const Rect2& limit : _limits) {
    const Rect2 part = rect.intersection(limit);
    if (part.has_area()) copy(part);
  }
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : _renderer(renderer) {
  // SDL holds on to `this` from here on, so the object must stay at its address; the destructor
  // removes the watch with the same pair of function and pointer.
  SDL_AddEventWatch(&SdlRenderBackend::watch_resets, this);
}

int SdlRenderBackend::watch_resets(void* backend, SDL_Event* event) {
  auto* self = static_cast<SdlRenderBackend*>(backend);
  // Shown, exposed, resized or restored, a window's back buffer may have
  // lost what it held: the next kept frame goes over whole.
  if (event->type == SDL_WINDOWEVENT) {
    self->_window_holds_kept = false;
    self->_swap_keeps = SwapKeeps::unknown;
  }
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    self->_targets_lost = true;
    // The kept texture may still exist but its pixels are gone, so the next begin_kept_frame() has
    // to answer `made` instead of `kept`.
    self->_kept_intact = false;
    self->_window_holds_kept = false;
    self->_swap_keeps = SwapKeeps::unknown;
  }
  return 0;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::create_software(Vec2i size) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::fprintf(stderr, "engine: no surface for software drawing: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    std::fprintf(stderr, "engine: no software renderer: %s\n", SDL_GetError());
    // A software renderer does not own the surface it draws on, so the surface is freed
    // separately, here and in the destructor.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto backend = std::make_unique<SdlRenderBackend>(renderer);
  // A set _surface also marks the backend as software: present() then just flushes, layers and the
  // kept frame are refused, and read_pixels() reads the surface directly.
  backend->_surface = surface;
  backend->_owns_renderer = true;
  return backend;
}

SdlRenderBackend::~SdlRenderBackend() {
  // The watch goes first, so that no event reaches a half-destroyed object. Textures go before
  // their renderer, which would otherwise free them itself and leave these pointers dangling, and
  // the surface goes last because the renderer draws on it.
  SDL_DelEventWatch(&SdlRenderBackend::watch_resets, this);
  for (SDL_Texture*& layer : _layers) {
    if (layer) SDL_DestroyTexture(layer);
    layer = nullptr;
  }
  if (_kept) SDL_DestroyTexture(_kept);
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
  // This has an effect when the window is the target; inside a layer or a kept frame it returns at
  // once.
  note_window_drawn();
  SDL_RenderSetClipRect(_renderer, nullptr);
  _clip_known = true;
  _clipped = false;
  // Without blending the fills replace what a former frame left. Black covers the output first and
  // the canvas colour then covers its area: on a 1920x1200 output with a 1920x1080 area at y 60, a
  // black bar of 60 pixels stays above and below.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  const auto fill = [&](const Rect2& r) {
    within_limit(r, [&](const Rect2& part) {
      const SDL_FRect rect{static_cast<float>(part.position.x), static_cast<float>(part.position.y),
                           static_cast<float>(part.size.x), static_cast<float>(part.size.y)};
      SDL_RenderFillRectF(_renderer, &rect);
    });
  };
  // Clearing ignores the clip: within a limit the black goes where it may.
  if (_limited) {
    fill(Rect2(Vec2(), output_size()));
  } else {
    SDL_RenderClear(_renderer);
  }
  SDL_SetRenderDrawColor(_renderer, canvas_color.r8(), canvas_color.g8(), canvas_color.b8(), 255);
  fill(canvas_area);
}

void SdlRenderBackend::set_clip(const BatchKey& key) {
  // Skips the SDL call when the clip is already right. The rectangles are compared just for
  // clipped batches, since an unclipped key's rectangle has no effect. Whoever changes the target
  // must clear _clip_known, because SDL's clip does not carry over from one target to another.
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
  // An empty batch leaves before note_window_drawn(), so it does not cost the window its record of
  // holding the kept frame.
  if (vertices.empty() || indices.empty()) return;
  note_window_drawn();
  // The areas of limit_to() are not applied to geometry; a batch is bounded by its own clip alone.
  set_clip(key);
  SDL_Texture* texture = nullptr;
  if (key.texture) {
    texture = upload(*key.texture, key.mip_level);
    // A batch whose texture could not be made is dropped rather than drawn as plain coloured
    // triangles.
    if (!texture) return;
    // SDL_RenderGeometry takes the blend mode from the texture when there is one and from the
    // renderer's draw state otherwise, so each case sets its own.
    SDL_SetTextureBlendMode(texture, sdl_blend(key.blend));
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, sdl_blend(key.blend));
  }
  // compose_layer() skips cells that are not marked, so geometry drawn into a layer without this
  // step could be missing from the frame.
  if (_drawing_layer >= 0) cover(vertices, indices);
  SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

SDL_Texture* SdlRenderBackend::upload(const Texture& texture, int level) {
  // Each texture id has one entry with a slot per mip level, filled when that level is first
  // drawn. The weak owner does not keep the texture alive; it lets sweep() see that the texture is
  // gone.
  Uploaded& entry = _uploaded[texture.id()];
  if (entry.levels.empty()) {
    entry.owner = texture.weak_from_this();
    entry.levels.assign(static_cast<size_t>(texture.level_count()), nullptr);
  }
  // A level past the end falls back to the smallest one: level 5 of a texture with 4 levels
  // becomes 3.
  level = std::clamp(level, 0, texture.level_count() - 1);
  SDL_Texture*& slot = entry.levels[static_cast<size_t>(level)];
  // Pixels and filter are read at a level's first upload and not again. After a failed creation
  // the slot stays null, so the next draw tries once more.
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
  // Cleared at the frame's end rather than when the event arrives, so layers stay refused for the
  // rest of the frame that met the reset.
  _targets_lost = false;
  // Sweeps fall on frames 120, 240 and so on: a texture dropped during frame 121 keeps its SDL
  // copies until frame 240.
  if (++_frames % SWEEP_FRAMES == 0) sweep();
}

void SdlRenderBackend::present() {
  if (_surface) {
    // SDL queues draw calls; flushing carries them out on the surface, which has no window to be
    // presented to.
    SDL_RenderFlush(_renderer);
    return;
  }
  SDL_RenderPresent(_renderer);
}

// ---- layers

bool SdlRenderBackend::supports_layers() const {
  // _premultiplied is 0 before the first layer is made and -1 once the renderer has refused the
  // blend, after which layers stay off for this backend.
  return !_surface && !_targets_lost && _premultiplied >= 0 && SDL_RenderTargetSupported(_renderer) == SDL_TRUE;
}

bool SdlRenderBackend::begin_layer(int index) {
  if (index < 0 || index >= MAX_LAYERS || !supports_layers()) return false;
  const Vec2 size = output_size();
  // Layers are copied pixel for pixel and their coverage grid is scaled to this size, so a change
  // of output size discards all of them, not just the one asked for.
  if (size != _layer_size) {
    for (SDL_Texture*& layer : _layers) {
      if (layer) SDL_DestroyTexture(layer);
      layer = nullptr;
    }
    _layer_size = size;
  }
  SDL_Texture*& layer = _layers[index];
  if (!layer) {
    layer = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(size.x), static_cast<int>(size.y));
    if (!layer) return false;
    // What was drawn into the layer holds colours already multiplied by
    // their coverage: it goes over the output as one, then what shows through.
    if (_premultiplied == 0) {
      // Half-transparent white drawn on a cleared layer is stored as colour 0.5, alpha 0.5. Over a
      // grey of 0.2 this mode gives 0.5 + 0.2 * 0.5 = 0.6; the usual alpha blend would multiply by
      // alpha a second time and give 0.35.
      _premultiplied = static_cast<int>(SDL_ComposeCustomBlendMode(
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    }
    // Composing a custom mode does not prove that the renderer can use it; setting it on a texture
    // does, so the refusal is caught here.
    if (SDL_SetTextureBlendMode(layer, static_cast<SDL_BlendMode>(_premultiplied)) != 0) {
      std::fprintf(stderr, "engine: the renderer cannot compose layers; every item is drawn every frame\n");
      SDL_DestroyTexture(layer);
      layer = nullptr;
      _premultiplied = -1;
      return false;
    }
    SDL_SetTextureScaleMode(layer, SDL_ScaleModeNearest);
  }
  if (SDL_SetRenderTarget(_renderer, layer) != 0) return false;
  _drawing_layer = index;
  // The coverage is emptied together with the texture below, so the two keep describing the same
  // drawing.
  std::fill(std::begin(_coverage[index]), std::end(_coverage[index]), 0u);
  _clip_known = false;
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  // Alpha 0 is what lets the frame show through wherever nothing is drawn in the layer.
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  return true;
}

void SdlRenderBackend::end_layer() {
  // Goes back to the kept frame if one is open, else to the output. The clip set for the layer
  // does not hold there, hence the unknown clip below.
  target_frame();
  _drawing_layer = -1;
  _clip_known = false;
}

// Marks the grid cells under each triangle's bounding box (clipping may
// leave some of them empty, which only costs a little composing).
void SdlRenderBackend::cover(std::span<const Vertex> vertices, std::span<const int> indices) {
  uint32_t* rows = _coverage[_drawing_layer];
  // On a 1920x1080 output both cell sides are 60 pixels.
  const double cell_w = std::max(1.0, _layer_size.x / GRID_COLUMNS);
  const double cell_h = std::max(1.0, _layer_size.y / GRID_ROWS);
  // Indices left over after the last full triple are ignored.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vertex& a = vertices[static_cast<size_t>(indices[t])];
    const Vertex& b = vertices[static_cast<size_t>(indices[t + 1])];
    const Vertex& c = vertices[static_cast<size_t>(indices[t + 2])];
    const auto cell = [](float v, double size, int count) {
      // Clamping puts triangles beyond the output into the edge cells, which keeps the row index
      // and the shifts below in range.
      return std::clamp(static_cast<int>(std::floor(v / size)), 0, count - 1);
    };
    const int x0 = cell(std::min({a.x, b.x, c.x}), cell_w, GRID_COLUMNS);
    const int x1 = cell(std::max({a.x, b.x, c.x}), cell_w, GRID_COLUMNS);
    const int y0 = cell(std::min({a.y, b.y, c.y}), cell_h, GRID_ROWS);
    const int y1 = cell(std::max({a.y, b.y, c.y}), cell_h, GRID_ROWS);
    // Sets bits x0 to x1. For x from 130 to 250 with 60-pixel cells the columns are 2 to 4, so ((1
    // << 3) - 1) << 2 gives binary 11100. A span of all 32 columns has its own case because
    // shifting a 32-bit value by 32 is undefined; x0 is then 0.
    const uint32_t span = (x1 - x0 >= 31 ? ~0u : ((1u << (x1 - x0 + 1)) - 1u)) << x0;
    for (int y = y0; y <= y1; ++y) rows[y] |= span;
  }
}

void SdlRenderBackend::compose_layer(int index, const Rect2& area, bool opaque) {
  if (index < 0 || index >= MAX_LAYERS || !_layers[index]) return;
  SDL_Texture* layer = _layers[index];
  note_window_drawn();
  SDL_RenderSetClipRect(_renderer, nullptr);
  _clip_known = true;
  _clipped = false;
  // An opaque layer replaces what lies beneath it, so it needs no blending and its whole area is
  // copied below without looking at the grid.
  SDL_SetTextureBlendMode(layer, opaque ? SDL_BLENDMODE_NONE : static_cast<SDL_BlendMode>(_premultiplied));
  const auto copy = [&](const Rect2& part) {
    within_limit(part.intersection(area), [&](const Rect2& r) {
      const SDL_Rect rect{static_cast<int>(r.position.x), static_cast<int>(r.position.y), static_cast<int>(r.size.x),
                          static_cast<int>(r.size.y)};
      // Source and destination are the same rectangle because the layer has the output's size.
      SDL_RenderCopy(_renderer, layer, &rect, &rect);
    });
  };
  if (opaque) {
    copy(area);
    return;
  }
  // Only the covered cells, a run of neighbours in a row at a time (and
  // within a limit, only where they meet it).
  const double cell_w = _layer_size.x / GRID_COLUMNS;
  const double cell_h = _layer_size.y / GRID_ROWS;
  for (int y = 0; y < GRID_ROWS; ++y) {
    const uint32_t row = _coverage[index][y];
    for (int x = 0; x < GRID_COLUMNS;) {
      if (!(row & (1u << x))) {
        ++x;
        continue;
      }
      // Bits 1, 2, 5 and 6 give two copies, columns 1-2 and 5-6. The bound is tested before the
      // shift, since `end` can reach 32.
      int end = x;
      while (end < GRID_COLUMNS && (row & (1u << end))) ++end;
      // Both edges of a run are rounded down the same way, so neighbouring cells meet without a
      // gap or an overlap, which would blend pixels twice. On an output 1000 wide a cell is 31.25:
      // column 1 covers 31 to 62 and column 2 starts at 62. The last column and row end at the
      // full size.
      const double left = std::floor(x * cell_w);
      const double top = std::floor(y * cell_h);
      const double right = end == GRID_COLUMNS ? _layer_size.x : std::floor(end * cell_w);
      const double bottom = y + 1 == GRID_ROWS ? _layer_size.y : std::floor((y + 1) * cell_h);
      copy(Rect2(left, top, right - left, bottom - top));
      x = end;
    }
  }
}

void SdlRenderBackend::target_frame() { SDL_SetRenderTarget(_renderer, _drawing_kept ? _kept : nullptr); }

// ---- the kept frame

RenderBackend::KeptFrame SdlRenderBackend::begin_kept_frame() {
  if (!supports_layers()) return KeptFrame::none;
  const Vec2 size = output_size();
  if (_kept && size != _kept_size) {
    SDL_DestroyTexture(_kept);
    _kept = nullptr;
    // The window still shows the destroyed texture's picture, so it cannot be brought up to date
    // by copying changes from the new one.
    _window_holds_kept = false;
  }
  if (!_kept) {
    _kept = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(size.x), static_cast<int>(size.y));
    if (!_kept) return KeptFrame::none;
    SDL_SetTextureBlendMode(_kept, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_kept, SDL_ScaleModeNearest);
    _kept_size = size;
    _kept_intact = false;
  }
  if (SDL_SetRenderTarget(_renderer, _kept) != 0) return KeptFrame::none;
  _drawing_kept = true;
  _clip_known = false;
  const bool intact = _kept_intact;
  // A frame that is begun but not finished thus makes the next call answer `made`, and half-drawn
  // contents are not taken for a complete picture.
  _kept_intact = false;  // until the frame drawn in it is finished
  return intact ? KeptFrame::kept : KeptFrame::made;
}

void SdlRenderBackend::limit_to(std::span<const Rect2> areas) {
  _limited = true;
  // The areas are copied, so the caller's span need not outlive the call. An empty span lets no
  // fill or composing through, which differs from having no limit.
  _limits.assign(areas.begin(), areas.end());
}

void SdlRenderBackend::end_kept_frame() {
  if (!_drawing_kept) return;
  _drawing_kept = false;
  SDL_SetRenderTarget(_renderer, nullptr);
  SDL_RenderSetClipRect(_renderer, nullptr);
  _clip_known = true;
  _clipped = false;
  // This must come after the switch to the window and before the copies: it reads the window's
  // corner, which the copies may overwrite.
  if (_probing) settle_probe();
  _copied_to_window = 0.0;
  const auto copy = [&](const Rect2& r) {
    const SDL_Rect rect{static_cast<int>(r.position.x), static_cast<int>(r.position.y), static_cast<int>(r.size.x),
                        static_cast<int>(r.size.y)};
    SDL_RenderCopy(_renderer, _kept, &rect, &rect);
    _copied_to_window += r.size.x * r.size.y;
  };
  // Where the window still holds the kept frame as last put there, only
  // what was drawn again in it goes over.
  if (_window_holds_kept && _limited && _swap_keeps == SwapKeeps::yes) {
    for (const Rect2& limit : _limits) copy(limit);
    // The limits need not reach the corner, so the marked pixel is restored on its own.
    if (_probe_mark) copy(Rect2(0, 0, 1, 1));
  } else {
    copy(Rect2(Vec2(), _kept_size));
  }
  _probe_mark = false;
  _limited = false;
  _limits.clear();
  // A reset that came while the frame was being drawn has spoiled the texture, so neither it nor
  // the window counts as holding the frame.
  _kept_intact = !_targets_lost;
  _window_holds_kept = _kept_intact;
  // The probe starts after the copy, so that the mark lies on top of the frame that is about to be
  // presented.
  if (_window_holds_kept && _swap_keeps == SwapKeeps::unknown) start_probe();
}

// Whether presenting leaves the window's back buffer as it was (so that the
// next frame may draw only its changes) is not told by SDL: the window's
// top-left pixel is marked a shade off the kept frame's, and the next kept
// frame reads it back before drawing over it.
void SdlRenderBackend::start_probe() {
  Uint32 pixel = 0;
  const SDL_Rect corner{0, 0, 1, 1};
  SDL_SetRenderTarget(_renderer, _kept);
  // The pixel is read from the kept texture, which is the reference the window is compared with.
  const bool read = SDL_RenderReadPixels(_renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
  SDL_SetRenderTarget(_renderer, nullptr);
  if (!read) {
    // Assuming `no` costs a full copy each frame but cannot leave stale pixels on the window.
    _swap_keeps = SwapKeeps::no;
    return;
  }
  // A corner of 0xff102030 becomes 0xff102031. A buffer that holds the same picture without the
  // mark therefore reads differently, and is not mistaken for the one that was just presented.
  _probe = pixel ^ 1u;  // the lowest bit of blue
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(_probe >> 16), static_cast<Uint8>(_probe >> 8),
                         static_cast<Uint8>(_probe), 255);
  const SDL_Rect mark{0, 0, 1, 1};
  SDL_RenderFillRect(_renderer, &mark);
  _probing = true;
}

void SdlRenderBackend::settle_probe() {
  _probing = false;
  // A window event since the mark was drawn leads here. The answer stays unknown, so
  // end_kept_frame() starts another probe after its full copy.
  if (!_window_holds_kept) return;  // drawn over since: asked again later
  Uint32 pixel = 0;
  const SDL_Rect corner{0, 0, 1, 1};
  const bool read = SDL_RenderReadPixels(_renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
  // Alpha is masked out because a window's buffer need not store it. A failed read counts as `no`.
  _swap_keeps = read && (pixel & 0xffffffu) == (_probe & 0xffffffu) ? SwapKeeps::yes : SwapKeeps::no;
  _probe_mark = _swap_keeps == SwapKeeps::yes;  // the mark is put right with the changes
}

void SdlRenderBackend::note_window_drawn() {
  // Drawing into a texture does not touch the window, so what is known about its buffer still
  // holds.
  if (_drawing_kept || _drawing_layer >= 0) return;
  _window_holds_kept = false;
  _probing = false;
  // Asked again at the next rest: the window may have changed its buffers.
  _swap_keeps = SwapKeeps::unknown;
}

Image SdlRenderBackend::render(Canvas& canvas, SceneTree& tree, Vec2i size) {
  std::unique_ptr<SdlRenderBackend> software = create_software(size);
  if (!software) return Image();
  // The software backend offers no layers and no kept frame, so the picture does not depend on
  // anything kept from earlier frames.
  canvas.paint_to(tree, *software);
  return software->read_pixels();
}

Image SdlRenderBackend::read_pixels() {
  // Draw calls still in SDL's queue would be missing from the surface, which is read directly
  // below.
  SDL_RenderFlush(_renderer);
  if (_surface) return Image::from_surface(_surface);
  const Vec2 size = output_size();
  const int w = static_cast<int>(size.x);
  const int h = static_cast<int>(size.y);
  if (w <= 0 || h <= 0) return Image();
  // Widening `w` first makes the whole product a size_t, so a large output does not overflow int.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) return Image();
  return Image::from_rgba(w, h, std::move(pixels));
}

}  // namespace velkor::engine
