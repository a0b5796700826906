// The build's picture assembler, driven by tools/art/CMakeLists.txt:
//
//   velkor_art_tool atlas <out.png> <width> <height> (<cell.png> <x> <y>)...
//       a transparent sheet of that size with every cell copied, pixel for
//       pixel, with its top left corner at (x, y); a cell that does not fit
//       inside the sheet is an error, so a wrong manifest row never ships.
//   velkor_art_tool sheet <out.png> <picture>...
//       a review sheet: every picture fitted into a tile, in the given order,
//       on the page colour of the game, transparency shown over a checker.
//
// Exit status 0 on success, 1 with a message on stderr otherwise.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Image;
using engine::Rect2i;
using engine::Vec2i;

bool fail(const std::string& message) {
  std::fprintf(stderr, "velkor_art_tool: %s\n", message.c_str());
  return false;
}

bool parse_int(std::string_view text, int& out) {
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool load(const std::string& path, Image& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out = Image::decode(bytes);
  if (out.is_empty()) return fail("not a picture: " + path);
  return true;
}

bool save(const Image& image, const std::string& path) {
  if (image.save_png(path) != Error::ok) return fail("cannot write " + path);
  return true;
}

bool build_atlas(std::span<const std::string> args) {
  int width = 0;
  int height = 0;
  if (args.size() < 3 || (args.size() - 3) % 3 != 0 || !parse_int(args[1], width) || !parse_int(args[2], height) ||
      width <= 0 || height <= 0) {
    return fail("usage: atlas <out.png> <width> <height> (<cell.png> <x> <y>)...");
  }
  Image atlas(width, height);
  for (size_t i = 3; i < args.size(); i += 3) {
    Image cell;
    int x = 0;
    int y = 0;
    if (!parse_int(args[i + 1], x) || !parse_int(args[i + 2], y)) return fail("bad position for " + args[i]);
    if (!load(args[i], cell)) return false;
    if (x < 0 || y < 0 || x + cell.width() > width || y + cell.height() > height) {
      return fail(args[i] + " does not fit in the atlas at " + args[i + 1] + "," + args[i + 2]);
    }
    atlas.blit(cell, Rect2i(0, 0, cell.width(), cell.height()), Vec2i(x, y));
  }
  return save(atlas, args[0]);
}

// A checker that shows where a picture is transparent.
Image checker(int side) {
  Image tile(side, side, Color::hex(0x1a2940ff));
  const int square = 16;
  for (int y = 0; y < side; y += square) {
    for (int x = 0; x < side; x += square) {
      if (((x / square) + (y / square)) % 2 == 0) tile.fill_rect(Rect2i(x, y, square, square), Color::hex(0x22344dff));
    }
  }
  return tile;
}

bool build_sheet(std::span<const std::string> args) {
  if (args.size() < 2) return fail("usage: sheet <out.png> <picture>...");
  constexpr int kTile = 280;
  constexpr int kGap = 20;
  const int count = static_cast<int>(args.size()) - 1;
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) * 1.6))));
  const int rows = (count + columns - 1) / columns;
  Image sheet(columns * (kTile + kGap) + kGap, rows * (kTile + kGap) + kGap, Color::hex(0x0b172aff));
  const Image back = checker(kTile);
  for (int i = 0; i < count; ++i) {
    Image picture;
    if (!load(args[static_cast<size_t>(i) + 1], picture)) return false;
    const double scale = std::min({1.0, static_cast<double>(kTile) / picture.width(),
                                   static_cast<double>(kTile) / picture.height()});
    const int w = std::max(1, static_cast<int>(picture.width() * scale));
    const int h = std::max(1, static_cast<int>(picture.height() * scale));
    const Image thumb = picture.resized(w, h, Image::Interpolation::lanczos3);
    const int left = kGap + (i % columns) * (kTile + kGap);
    const int top = kGap + (i / columns) * (kTile + kGap);
    sheet.blit(back, Rect2i(0, 0, kTile, kTile), Vec2i(left, top));
    sheet.blend(thumb, Vec2i(left + (kTile - w) / 2, top + (kTile - h) / 2));
    std::printf("%d  %s\n", i + 1, args[static_cast<size_t>(i) + 1].c_str());
  }
  return save(sheet, args[0]);
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velkor_art_tool atlas|sheet ...\n");
    return 1;
  }
  const std::string_view command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  bool ok = false;
  if (command == "atlas") {
    ok = velkor::build_atlas(args);
  } else if (command == "sheet") {
    ok = velkor::build_sheet(args);
  } else {
    std::fprintf(stderr, "velkor_art_tool: unknown command %s\n", argv[1]);
  }
  return ok ? 0 : 1;
}
