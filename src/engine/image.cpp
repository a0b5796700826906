/*
 * Does the pixel work of a picture and moves it in and out of SDL. Encoded bytes become a surface
 * whose rows are copied into a tightly packed RGBA buffer; saving runs the other way, through an
 * in-memory stream into a string that is then written to disk. The rectangle methods clip first
 * and then touch the buffer without further checks, so they all depend on clip. Failures in
 * decoding or encoding come back as an empty picture or string.
 */
#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/file_io.h"

namespace velkor::engine {

namespace {

// The static initialiser runs once per process. A missing format is only logged and not tried
// again; the other formats keep working.
void ensure_image_formats() {
  static const bool started = [] {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP;
    if ((IMG_Init(wanted) & wanted) != wanted) {
      std::fprintf(stderr, "engine: SDL_image lacks a picture format: %s\n", IMG_GetError());
    }
    return true;
  }();
  (void)started;
}

// An SDL_RWops that appends what is written to a string, so that pictures
// can be encoded in memory and written through the atomic file replacement.
struct StringSink {
  std::string* out;
  // Where the next write lands; it may lie before the end of the string (overwriting) or past it.
  size_t position = 0;
};

Sint64 sink_size(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<StringSink*>(rw->hidden.unknown.data1)->out->size()); }

// Seeking past the end is allowed and does not grow the string; the next write does, and resize
// fills the gap with zero bytes. A target before the start answers -1 and leaves the position
// alone.
Sint64 sink_seek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(sink->position);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(sink->out->size());
  const Sint64 target = base + offset;
  if (target < 0) return -1;
  sink->position = static_cast<size_t>(target);
  return target;
}

// The stream is for writing only, so a read reports that nothing was read.
size_t sink_read(SDL_RWops* /*rw*/, void* /*ptr*/, size_t /*size*/, size_t /*count*/) { return 0; }

size_t sink_write(SDL_RWops* rw, const void* ptr, size_t size, size_t count) {
  auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
  const size_t bytes = size * count;
  // Grows only when the write passes the end, so an encoder that seeks back to patch a header
  // keeps what follows it.
  if (sink->position + bytes > sink->out->size()) sink->out->resize(sink->position + bytes);
  std::memcpy(sink->out->data() + sink->position, ptr, bytes);
  sink->position += bytes;
  // SDL expects the number of objects written, not the number of bytes.
  return count;
}

// Frees only the stream object; the sink and its string belong to encode_with.
int sink_close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// Runs `encode` on a surface copy of the picture and collects its output. `encode` must close the
// stream itself, on failure too, since nothing here does and the sink is a local.
template <typename Encode>
std::string encode_with(const Image& image, Encode encode) {
  std::string out;
  if (image.is_empty()) return out;
  ensure_image_formats();
  SDL_Surface* surface = image.to_surface();
  if (!surface) return out;
  StringSink sink{&out};
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    return out;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = sink_size;
  rw->seek = sink_seek;
  rw->read = sink_read;
  rw->write = sink_write;
  rw->close = sink_close;
  rw->hidden.unknown.data1 = &sink;
  const int status = encode(surface, rw);  // closes rw
  SDL_FreeSurface(surface);
  if (status != 0) {
    std::fprintf(stderr, "engine: could not encode a picture: %s\n", IMG_GetError());
    // Drops partly written output, because callers read an empty string as failure.
    out.clear();
  }
  return out;
}

// Empty bytes mean that encoding failed; returning before the write leaves a file already at
// `path` untouched.
Error write_encoded(const std::filesystem::path& path, const std::string& bytes) {
  if (bytes.empty()) return Error::invalid_data;
  return FileIO::write_atomic(path, bytes);
}

// Rounds to nearest by adding a half before truncation; clamping comes first, so the largest input
// gives 255.5, which truncates to 255.
uint8_t to_byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

}  // namespace

Image::Image(int width, int height, Color fill_color) {
  // A refused size leaves the picture at 0 x 0 with no data, which is_empty reports.
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return;
  _width = width;
  _height = height;
  _data.resize(static_cast<size_t>(width) * height * 4);
  fill(fill_color);
}

Image Image::from_rgba(int width, int height, std::vector<uint8_t> rgba) {
  Image image;
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE || rgba.size() != static_cast<size_t>(width) * height * 4) return image;
  image._width = width;
  image._height = height;
  image._data = std::move(rgba);
  return image;
}

Image Image::decode(std::string_view bytes, Error* error) {
  const auto fail = [error](Error why) {
    if (error) *error = why;
    return Image();
  };
  if (bytes.empty()) return fail(Error::corrupt_file);
  ensure_image_formats();
  // SDL takes the length as an int, so a longer input is cut to the largest one.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
  if (!rw) return fail(Error::corrupt_file);
  // Only the formats the game's pictures come in: the library would otherwise
  // sniff and parse a dozen others (SVG, XCF, TGA …) from whatever a file holds.
  const char* type = IMG_isPNG(rw) ? "PNG" : IMG_isJPG(rw) ? "JPG" : IMG_isWEBP(rw) ? "WEBP" : nullptr;
  if (!type) {
    SDL_RWclose(rw);
    return fail(Error::corrupt_file);
  }
  // The 1 hands the stream over: SDL_image closes it whether or not loading succeeds.
  SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, type);
  if (!surface) return fail(Error::corrupt_file);
  // Tested before from_surface, so an oversized picture is not copied a second time.
  if (surface->w > MAX_SIDE || surface->h > MAX_SIDE) {
    SDL_FreeSurface(surface);
    return fail(Error::too_large);
  }
  Image image = from_surface(surface);
  SDL_FreeSurface(surface);
  if (image.is_empty()) return fail(Error::corrupt_file);
  if (error) *error = Error::ok;
  return image;
}

// Decodes the whole picture rather than only its signature, so it costs as much as decode and
// answers false for one beyond MAX_SIDE.
bool Image::is_picture(std::string_view bytes) { return !decode(bytes).is_empty(); }

Image Image::from_surface(SDL_Surface* surface) {
  Image image;
  if (!surface || surface->w <= 0 || surface->h <= 0) return image;
  // RGBA32 names the byte order R, G, B, A in memory on any endianness, which is the layout of
  // _data.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return image;
  image._width = rgba->w;
  image._height = rgba->h;
  image._data.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Goes row by row because the surface's pitch may be larger than width * 4, while _data has no
  // padding.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image._data.data() + image.offset(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

SDL_Surface* Image::to_surface() const {
  if (is_empty()) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < _height; ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, _data.data() + offset(0, y),
                static_cast<size_t>(_width) * 4);
  }
  SDL_UnlockSurface(surface);
  return surface;
}

Image Image::radial_glow(int size) {
  Image image(size, size);
  const double half = size * 0.5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from pixel centres. With size 4, half is 2: pixel (1, 1) has d of about 0.35 and
      // alpha 0.42, while the corner (0, 0) is at 1.06, cut to 1, and gets alpha 0. The colour
      // stays white even there.
      const double d = std::min(1.0, std::hypot(x + 0.5 - half, y + 0.5 - half) / half);
      image.set_pixel(x, y, Color(1, 1, 1, static_cast<float>((1.0 - d) * (1.0 - d))));
    }
  }
  return image;
}

Color Image::pixel(int x, int y) const {
  if (!contains(x, y)) return Color::transparent();
  const uint8_t* p = _data.data() + offset(x, y);
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

uint32_t Image::pixel_rgba(int x, int y) const {
  if (!contains(x, y)) return 0;
  const uint8_t* p = _data.data() + offset(x, y);
  // The components are widened first, as shifting a promoted int left by 24 could reach its sign
  // bit.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Image::set_pixel(int x, int y, Color color) {
  if (!contains(x, y)) return;
  uint8_t* p = _data.data() + offset(x, y);
  p[0] = color.r8();
  p[1] = color.g8();
  p[2] = color.b8();
  p[3] = color.a8();
}

void Image::fill(Color color) { fill_rect(Rect2i(0, 0, _width, _height), color); }

// The part of `rect` inside the picture. In a 10 x 10 picture, position (-3, 8) with size (5, 5)
// gives position (0, 8) with size (2, 2). Without overlap the size is zero, never negative, so the
// callers' loops do not run; the position may then lie outside.
Rect2i Image::clip(Rect2i rect) const {
  const int l = std::max(0, rect.position.x);
  const int t = std::max(0, rect.position.y);
  const int r = std::min(_width, rect.position.x + rect.size.x);
  const int b = std::min(_height, rect.position.y + rect.size.y);
  if (r <= l || b <= t) return Rect2i(l, t, 0, 0);
  return Rect2i(l, t, r - l, b - t);
}

void Image::fill_rect(Rect2i rect, Color color) {
  const Rect2i r = clip(rect);
  const uint8_t px[4] = {color.r8(), color.g8(), color.b8(), color.a8()};
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y) {
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x) std::memcpy(_data.data() + offset(x, y), px, 4);
  }
}

Image Image::cropped(Rect2i rect) const {
  const Rect2i r = clip(rect);
  Image out(r.size.x, r.size.y);
  // `r` is already clipped, so the copy fills `out` exactly; with no overlap `out` is empty and
  // nothing is copied.
  out.blit(*this, r, Vec2i());
  return out;
}

// Clips against both pictures and keeps them aligned. A source starting at x = -2 loses two
// columns, so `at` moves right by 2; a destination at x = -3 then loses three, so the source start
// moves right by 3.
void Image::blit(const Image& from, Rect2i source, Vec2i at) {
  Rect2i s = from.clip(source);
  // Shift by what the source clipping removed, then clip the destination.
  at = at + (s.position - source.position);
  const Rect2i d = clip(Rect2i(at, s.size));
  s.position = s.position + (d.position - at);
  for (int y = 0; y < d.size.y; ++y) {
    std::memcpy(_data.data() + offset(d.position.x, d.position.y + y),
                from._data.data() + from.offset(s.position.x, s.position.y + y), static_cast<size_t>(d.size.x) * 4);
  }
}

void Image::blend(const Image& from, Vec2i at) {
  const Rect2i d = clip(Rect2i(at, from.size()));
  for (int y = d.position.y; y < d.position.y + d.size.y; ++y) {
    for (int x = d.position.x; x < d.position.x + d.size.x; ++x) {
      // Subtracting `at` turns a destination pixel into a source pixel; it is in range because `d`
      // lies within the rectangle of `from` placed at `at`.
      const uint8_t* s = from._data.data() + from.offset(x - at.x, y - at.y);
      uint8_t* p = _data.data() + offset(x, y);
      const double sa = s[3] / 255.0;
      const double da = p[3] / 255.0;
      // Source-over for straight alpha: colours are weighted by alpha and divided by the resulting
      // alpha. A source of 100 at alpha 0.2 over an opaque 200 gives 100 * 0.2 + 200 * 0.8 = 180.
      const double oa = sa + da * (1.0 - sa);
      // Both pixels are fully transparent, and the division below would be by zero.
      if (oa <= 0.0) {
        std::memset(p, 0, 4);
        continue;
      }
      for (int c = 0; c < 3; ++c) p[c] = to_byte((s[c] * sa + p[c] * da * (1.0 - sa)) / oa);
      p[3] = to_byte(oa * 255.0);
    }
  }
}

void Image::bleed_alpha_edges(int passes) {
  std::vector<uint8_t> filled(static_cast<size_t>(_width) * _height);
  // Marks pixels whose colour may be spread: at first the visible ones, later also those coloured
  // by earlier passes.
  for (int i = 0; i < _width * _height; ++i) filled[i] = _data[static_cast<size_t>(i) * 4 + 3] > 0;
  std::vector<std::pair<int, int>> ring;
  for (int pass = 0; pass < passes; ++pass) {
    ring.clear();
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) {
        if (filled[static_cast<size_t>(y) * _width + x]) continue;
        int sum[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (!contains(nx, ny) || !filled[static_cast<size_t>(ny) * _width + nx]) continue;
            const uint8_t* n = _data.data() + offset(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += n[c];
            ++count;
          }
        }
        // No coloured neighbour yet; a later pass may reach this pixel.
        if (count == 0) continue;
        uint8_t* p = _data.data() + offset(x, y);
        // Adding half the count rounds to nearest: a sum of 5 over 2 neighbours gives 3.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        ring.emplace_back(x, y);
      }
    }
    if (ring.empty()) break;
    // Marked only after the full scan, so a pass reads colours from earlier rings alone and the
    // result does not depend on scan order.
    for (const auto& [x, y] : ring) filled[static_cast<size_t>(y) * _width + x] = 1;
  }
}

Error Image::save_png(const std::filesystem::path& path) const { return write_encoded(path, encode_png()); }

Error Image::save_jpeg(const std::filesystem::path& path, int quality) const {
  return write_encoded(path, encode_jpeg(quality));
}

std::string Image::encode_png() const {
  // The final 1 makes SDL_image close the stream, as encode_with requires.
  return encode_with(*this, [](SDL_Surface* surface, SDL_RWops* rw) { return IMG_SavePNG_RW(surface, rw, 1); });
}

std::string Image::encode_jpeg(int quality) const {
  const int q = std::clamp(quality, 1, 100);
  return encode_with(*this, [q](SDL_Surface* surface, SDL_RWops* rw) { return IMG_SaveJPG_RW(surface, rw, 1, q); });
}

}  // namespace velkor::engine
