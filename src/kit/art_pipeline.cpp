/*
 * Cleans paintings by changing alpha in place: a pixel counts as gone once its alpha is 0, while
 * its colour bytes stay. The passes share the `Pixels` view and two kinds of breadth-first walk,
 * one that groups pixels into components and drops those a test picks, and one that floods inward
 * from seeds. `clean_hero` chains backdrop removal and speck removal, and its result is what
 * `make_portrait` expects. `cut_out_keyed` is a separate route that floods by the colour of its
 * seeds. Sizes given as ratios go through `area_limit`, so they follow the picture's area down to
 * a fixed floor.
 */
#include "kit/art_pipeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit_resources.h"

namespace velkor {

using engine::Image;
using engine::Rect2i;

namespace {

constexpr double BYTE = 255.0;
// Pixels this dark join the backdrop flood whatever the backdrop's own colour is.
constexpr double NEAR_BLACK_LUMINANCE = 0.055;

struct Rgb {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

// A view of the RGBA bytes with the measures the passes use.
class Pixels {
 public:
  // Keeps a raw pointer into the image's bytes, so the image must outlive the view and must not be
  // resized or reassigned while the view is in use.
  explicit Pixels(Image& image) : _w(image.width()), _h(image.height()), _data(image.data().data()) {}

  int width() const { return _w; }
  int height() const { return _h; }
  int count() const { return _w * _h; }
  uint8_t* at(int index) const { return _data + static_cast<size_t>(index) * 4; }
  uint8_t alpha(int index) const { return at(index)[3]; }
  bool visible(int index) const { return alpha(index) > 0; }
  // Const because the view itself does not change; the write goes through the pointer into the
  // image.
  void clear(int index) const { at(index)[3] = 0; }
  Rgb rgb(int index) const {
    const uint8_t* p = at(index);
    return {p[0] / BYTE, p[1] / BYTE, p[2] / BYTE};
  }

  // Calls `visit` with each 4-neighbour's index.
  template <typename Visit>
  void for_neighbours(int index, Visit&& visit) const {
    // The column tests stop a walk from wrapping between rows: in a picture 4 wide, index 4 has x
    // = 0, so index 3, the end of the row above, is not its neighbour.
    const int x = index % _w;
    if (x > 0) visit(index - 1);
    if (x + 1 < _w) visit(index + 1);
    if (index >= _w) visit(index - _w);
    if (index + _w < count()) visit(index + _w);
  }

 private:
  int _w;
  int _h;
  uint8_t* _data;
};

double brightness(Rgb c) { return std::max({c.r, c.g, c.b}); }

double saturation(Rgb c) {
  const double largest = brightness(c);
  // Avoids dividing by zero for black, which therefore counts as unsaturated. A colour of (0.8,
  // 0.6, 0.7) gives 0.2 / 0.8 = 0.25.
  if (largest <= 0.001) return 0.0;
  return (largest - std::min({c.r, c.g, c.b})) / largest;
}

double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

double distance(Rgb a, Rgb b) {
  const double dr = a.r - b.r;
  const double dg = a.g - b.g;
  const double db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

// The mean red, green and blue of `indices` (not weighted by alpha).
Rgb mean_colour(const Pixels& px, const std::vector<int>& indices) {
  Rgb sum;
  for (const int i : indices) {
    const Rgb c = px.rgb(i);
    sum.r += c.r;
    sum.g += c.g;
    sum.b += c.b;
  }
  // `indices` must not be empty. The callers pass either fixed sample points or a component, which
  // holds at least its starting pixel.
  const double n = static_cast<double>(indices.size());
  return {sum.r / n, sum.g / n, sum.b / n};
}

bool has_pixels(const Image& image) { return image.width() > 0 && image.height() > 0; }

// The fraction is cut off and the floor wins on small pictures: with ratio 0.00045 and floor 60,
// 1024 x 1024 gives 471, while 256 x 256 would give 29 and so gets 60.
int area_limit(const Image& image, double ratio, int floor_pixels) {
  const double area = static_cast<double>(image.width()) * image.height() * ratio;
  return std::max(floor_pixels, static_cast<int>(area));
}

// Walks every component of pixels that pass `member`, in row order of their
// first pixel, handing each one's indices to `done`.
template <typename Member, typename Done>
void for_each_component(const Pixels& px, Member&& member, Done&& done) {
  std::vector<uint8_t> visited(static_cast<size_t>(px.count()), 0);
  std::vector<int> queue;
  queue.reserve(1024);
  for (int start = 0; start < px.count(); ++start) {
    if (visited[start] || !member(start)) continue;
    queue.clear();
    queue.push_back(start);
    // Marked on entering the queue, not on leaving it; otherwise two neighbours could both add the
    // same pixel and the component's size would be too large.
    visited[start] = 1;
    // The queue grows during the loop, so it is walked by index: a `push_back` may move the
    // storage and would invalidate iterators. When the loop ends, the queue is the whole
    // component.
    for (size_t head = 0; head < queue.size(); ++head) {
      px.for_neighbours(queue[head], [&](int next) {
        if (!visited[next] && member(next)) {
          visited[next] = 1;
          queue.push_back(next);
        }
      });
    }
    // The vector is reused for the next component, so `done` must finish with it before returning.
    done(queue);
  }
}

// Makes transparent every component of `member` pixels that `goes` picks.
template <typename Member, typename Goes>
void clear_components(const Pixels& px, Member&& member, Goes&& goes) {
  // Clearing while the walk goes on does not disturb later components, because the pixels cleared
  // here are already marked visited.
  for_each_component(px, member, [&](const std::vector<int>& component) {
    if (!goes(component)) return;
    for (const int i : component) px.clear(i);
  });
}

// The bounds of the visible pixels; empty when there are none.
Rect2i used_rect(const Image& image) {
  // The bounds start inside out, so the first visible pixel sets all four, and `right` still at -1
  // means none was found.
  int left = image.width();
  int top = image.height();
  int right = -1;
  int bottom = -1;
  const auto& data = image.data();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (data[(static_cast<size_t>(y) * image.width() + x) * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  // Both edges are inclusive, hence the + 1: a single visible pixel at (5, 7) gives a 1 x 1
  // rectangle there.
  return Rect2i(left, top, right - left + 1, bottom - top + 1);
}

// Fills away, from `seed`, every visible pixel within `limit` of the seed's
// own colour on each of red, green and blue.
void key_fill(const Pixels& px, int seed, int limit, std::vector<int>& queue) {
  // A seed that an earlier fill already removed starts nothing, so corners sharing one backdrop
  // cost a single flood.
  if (!px.visible(seed)) return;
  const uint8_t* key = px.at(seed);
  const std::array<int, 3> colour = {key[0], key[1], key[2]};
  // Compares with the seed's colour rather than the previous pixel's, so the fill cannot creep
  // along a gradient. With limit 110 and a seed red of 200, reds from 90 to 255 pass.
  const auto near_key = [&](int index) {
    const uint8_t* p = px.at(index);
    return std::abs(p[0] - colour[0]) <= limit && std::abs(p[1] - colour[1]) <= limit &&
           std::abs(p[2] - colour[2]) <= limit;
  };
  queue.clear();
  // Alpha 0 doubles as the visited mark, so this fill needs no mask; each pixel must be cleared
  // before it is queued.
  px.clear(seed);
  queue.push_back(seed);
  for (size_t head = 0; head < queue.size(); ++head) {
    px.for_neighbours(queue[head], [&](int next) {
      if (px.visible(next) && near_key(next)) {
        px.clear(next);
        queue.push_back(next);
      }
    });
  }
}

}  // namespace

Image ArtPipeline::load_rgba(std::string_view path) {
  const engine::ResourceTree& tree = KitResources::tree();
  if (!tree.exists(path)) return {};
  std::string bytes;
  Error status = tree.read_bytes(path, bytes);
  Image image;
  if (status == Error::ok) image = Image::decode(bytes, &status);
  if (status != Error::ok) {
    const std::string_view why = error_name(status);
    // A `string_view` need not end in a zero byte, so both texts are printed with an explicit
    // length.
    std::fprintf(stderr, "ArtPipeline: cannot load %.*s (%.*s)\n", static_cast<int>(path.size()), path.data(),
                 static_cast<int>(why.size()), why.data());
    return {};
  }
  return has_pixels(image) ? image : Image();
}

void ArtPipeline::clean_hero(Image& image) {
  if (!has_pixels(image)) return;
  Pixels px(image);
  const int w = px.width();
  const int h = px.height();
  const std::array<int, 4> corners = {0, w - 1, (h - 1) * w, h * w - 1};
  int clear = 0;
  for (const int corner : corners) {
    if (px.alpha(corner) <= 25) ++clear;  // alpha below 0.1
  }
  // Three clear corners out of four are enough, so a figure that reaches into one corner does not
  // send an already cut-out painting through the backdrop flood.
  if (clear >= 3) {
    for (int i = 0; i < px.count(); ++i) {
      if (px.alpha(i) < 16) px.clear(i);
    }
  } else {
    remove_connected_background(image, 0.072);
  }
  // Comes last because specks lying on the backdrop are joined to it, and become components of
  // their own once it is gone.
  remove_small_components(image, 0.00045);
}

void ArtPipeline::remove_connected_background(Image& image, double tolerance) {
  if (!has_pixels(image)) return;
  Pixels px(image);
  const int w = px.width();
  const int h = px.height();
  // The four corners and the middles of the top and bottom rows.
  const Rgb backdrop = mean_colour(px, {0, w - 1, (h - 1) * w, h * w - 1, w / 2, (h - 1) * w + w / 2});
  const auto joins = [&](int index) {
    // Transparent pixels let the flood pass, so it also reaches backdrop that lies behind an
    // already clear area.
    if (!px.visible(index)) return true;
    const Rgb c = px.rgb(index);
    return distance(c, backdrop) <= tolerance || luminance(c) <= NEAR_BLACK_LUMINANCE;
  };

  // A separate mask is needed here: transparent pixels join the flood too, so alpha cannot tell
  // which ones were visited.
  std::vector<uint8_t> queued(static_cast<size_t>(px.count()), 0);
  std::vector<int> queue;
  const auto offer = [&](int index) {
    if (queued[index] || !joins(index)) return;
    queued[index] = 1;
    queue.push_back(index);
  };
  // Seeds from the whole border, not just the corners, so backdrop that the figure cuts into
  // separate pieces is reached wherever a piece touches an edge.
  for (int x = 0; x < w; ++x) {
    offer(x);
    offer((h - 1) * w + x);
  }
  for (int y = 0; y < h; ++y) {
    offer(y * w);
    offer(y * w + w - 1);
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    px.clear(queue[head]);
    px.for_neighbours(queue[head], offer);
  }

  // Soften what borders the hole and still looks like the backdrop; a
  // softened pixel keeps some alpha, so the pass never spreads inward.
  for (int i = 0; i < px.count(); ++i) {
    if (!px.visible(i) || distance(px.rgb(i), backdrop) >= 2.0 * tolerance) continue;
    bool next_to_hole = false;
    px.for_neighbours(i, [&](int next) { next_to_hole = next_to_hole || !px.visible(next); });
    if (!next_to_hole) continue;
    // Alpha 255 becomes 114, and 30 would become 13 but is held at 16. Without that floor a faint
    // pixel could reach 0 and count as part of the hole for the pixels scanned after it.
    const int softened = static_cast<int>(px.alpha(i) * 0.45);
    px.at(i)[3] = static_cast<uint8_t>(std::max(16, softened));
  }
}

void ArtPipeline::remove_small_components(Image& image, double min_area_ratio) {
  if (!has_pixels(image)) return;
  const size_t minimum = static_cast<size_t>(area_limit(image, min_area_ratio, 60));
  const Pixels px(image);
  // A component of exactly `minimum` pixels stays.
  clear_components(px, [&](int i) { return px.visible(i); },
                   [&](const std::vector<int>& component) { return component.size() < minimum; });
}

void ArtPipeline::remove_white_specks(Image& image, double max_area_ratio, double min_brightness,
                                      double max_saturation) {
  if (!has_pixels(image)) return;
  const size_t largest = static_cast<size_t>(area_limit(image, max_area_ratio, 80));
  const Pixels px(image);
  // Components are formed by visibility alone and judged by their mean colour, so a white patch
  // touching a coloured shape is part of that shape and survives this pass.
  clear_components(px, [&](int i) { return px.visible(i); }, [&](const std::vector<int>& component) {
    if (component.size() > largest) return false;
    const Rgb mean = mean_colour(px, component);
    return brightness(mean) >= min_brightness && saturation(mean) <= max_saturation;
  });
}

void ArtPipeline::remove_white_islands(Image& image, double max_area_ratio, double min_brightness,
                                       double max_saturation) {
  if (!has_pixels(image)) return;
  const size_t largest = static_cast<size_t>(area_limit(image, max_area_ratio, 48));
  const Pixels px(image);
  // Colour is part of membership here, so a white patch enclosed by a coloured shape forms its own
  // component and can be removed without the shape.
  const auto white = [&](int i) {
    if (!px.visible(i)) return false;
    const Rgb c = px.rgb(i);
    return brightness(c) >= min_brightness && saturation(c) <= max_saturation;
  };
  clear_components(px, white, [&](const std::vector<int>& island) { return island.size() <= largest; });
}

Image ArtPipeline::trim_transparent(const Image& image, int padding) {
  const Rect2i used = used_rect(image);
  if (!used.has_area()) return image;
  const int left = std::max(0, used.position.x - padding);
  const int top = std::max(0, used.position.y - padding);
  const int right = std::min(image.width(), used.position.x + used.size.x + padding);
  const int bottom = std::min(image.height(), used.position.y + used.size.y + padding);
  Image out(right - left, bottom - top, engine::Color::transparent());
  out.blit(image, Rect2i(left, top, right - left, bottom - top), engine::Vec2i(0, 0));
  return out;
}

void ArtPipeline::fit_max(Image& image, int max_w, int max_h) {
  if (!has_pixels(image)) return;
  const double w = image.width();
  const double h = image.height();
  // The 1.0 keeps small pictures as they are. A 1600 x 800 picture in a 900 x 900 box gets
  // min(0.5625, 1.125, 1.0) and becomes 900 x 450.
  const double scale = std::min({static_cast<double>(max_w) / w, static_cast<double>(max_h) / h, 1.0});
  // Skips a resampling that would soften the picture for less than a thousandth of its size.
  if (scale >= 0.999) return;
  const int new_w = std::max(1, static_cast<int>(w * scale));
  const int new_h = std::max(1, static_cast<int>(h * scale));
  image = image.resized(new_w, new_h, Image::Interpolation::lanczos3);
}

Image ArtPipeline::make_portrait(const Image& image, int size) {
  if (!has_pixels(image) || size < 1 || !used_rect(image).has_area()) return {};
  const int w = image.width();
  const int h = image.height();
  // For 1024 x 1024 the side is min(1024, 645, 696) = 645, cropped from x 189 and y 35. Since
  // 0.035 + 0.63 is below 1, the square does not run past the bottom.
  const int side = std::min({w, static_cast<int>(0.63 * h), static_cast<int>(0.68 * w)});
  if (side < 1) return {};  // too small a painting to crop from
  const int x = (w - side) / 2;
  const int y = std::max(0, static_cast<int>(0.035 * h));
  Image portrait = image.cropped(Rect2i(x, y, side, side)).resized(size, size, Image::Interpolation::lanczos3);
  if (!has_pixels(portrait)) return {};

  // Measured between pixel centres: size 512 has its centre at 255.5, a radius of about 250.9 and
  // a feather of about 9.2, so fading begins near 241.7.
  const double centre = (size - 1) / 2.0;
  const double radius = 0.49 * size;
  const double feather = 0.018 * size;
  auto& data = portrait.data();
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const double d = std::hypot(px - centre, py - centre);
      double factor = 1.0;
      if (d > radius) {
        factor = 0.0;
      } else if (d >= radius - feather) {
        factor = std::clamp((radius - d) / feather, 0.0, 1.0);
      }
      if (factor >= 1.0) continue;
      uint8_t& alpha = data[(static_cast<size_t>(py) * size + px) * 4 + 3];
      // Multiplies instead of assigning, so pixels that were transparent in the painting stay
      // transparent inside the circle.
      alpha = static_cast<uint8_t>(alpha * factor);
    }
  }
  return portrait;
}

Image ArtPipeline::cut_out_keyed(Image image, bool arch) {
  if (!has_pixels(image)) return {};
  Pixels px(image);
  const int w = px.width();
  const int h = px.height();
  std::vector<int> queue;
  // Each corner is keyed by its own colour, so the backdrop may differ from corner to corner.
  for (const int corner : {0, w - 1, (h - 1) * w, h * w - 1}) key_fill(px, corner, 110, queue);
  // The seed sits in the middle column at 34% of the height, for instance (448, 406) in an 896 x
  // 1196 picture, and must fall inside the arch opening. The tighter limit makes this fill stop at
  // smaller colour steps than the corner fills.
  if (arch) key_fill(px, static_cast<int>(0.34 * h) * w + w / 2, 48, queue);
  const Rect2i used = used_rect(image);
  if (!used.has_area()) return {};
  Image out = image.cropped(used);
  // Keyed pixels still hold the backdrop's colour under alpha 0, and linear filtering would mix it
  // into the outline as a fringe.
  out.bleed_alpha_edges();
  return out;
}

}  // namespace velkor
