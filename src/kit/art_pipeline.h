#pragma once

#include <string_view>

#include "engine/image.h"

namespace velkor {

// Stateless pixel passes that turn raw paintings into clean pictures on a
// transparent background, and hero paintings into round portraits. Images
// are 8-bit RGBA, rows from the top; an empty image stands for "nothing",
// and every pass accepts one (doing nothing, or answering nothing).
//
// Every walk over components is breadth-first with an explicit queue and a
// one-byte visited mask per pixel (4-neighbours, rows never wrap), so a
// 1024 x 1024 painting costs a few linear passes and no recursion.
class ArtPipeline {
 public:
  using Image = engine::Image;

  ArtPipeline() = delete;

  // A raw source by its path in the kit's resource tree. Missing: nothing,
  // silently; not a picture: nothing, with a warning on stderr.
  static Image load_rgba(std::string_view path);

  // Keeps a painting whose corners are mostly clear (only near-invisible
  // pixels go), else removes its connected backdrop; then drops specks.
  static void clean_hero(Image& image);
  // Floods the backdrop from the border: pixels within `tolerance` of the
  // border's mean colour, transparent ones and near-black ones (luminance at
  // most 0.055) go; then the shape's edge near the backdrop colour is softened.
  static void remove_connected_background(Image& image, double tolerance = 0.075);
  // Components smaller than max(60, w·h·ratio) pixels become transparent.
  static void remove_small_components(Image& image, double min_area_ratio = 0.00035);
  // Components of at most max(80, w·h·ratio) pixels whose mean colour is
  // bright and unsaturated become transparent.
  static void remove_white_specks(Image& image, double max_area_ratio = 0.025, double min_brightness = 0.72,
                                  double max_saturation = 0.22);
  // Groups of bright, unsaturated pixels of at most max(48, w·h·ratio)
  // pixels become transparent, also inside a larger shape.
  static void remove_white_islands(Image& image, double max_area_ratio = 0.005, double min_brightness = 0.8,
                                   double max_saturation = 0.16);
  // A copy of the visible pixels' bounds widened by `padding` (clamped to the
  // image); a copy of the image itself when nothing is visible.
  static Image trim_transparent(const Image& image, int padding = 8);
  // Shrinks in place to fit max_w x max_h with the aspect kept; never enlarges.
  static void fit_max(Image& image, int max_w, int max_h);
  // A round `size` x `size` portrait from the top centre of a cleaned
  // painting; nothing for an image without a visible pixel.
  static Image make_portrait(const Image& image, int size = 512);

  // The colour-key cut-out of the interface pictures: fills away the four
  // corners' colours (limit 110), and with `arch` the colour inside the arch
  // (limit 48), then crops to what is left and bleeds the edge colours.
  // Nothing when every pixel was keyed away.
  static Image cut_out_keyed(Image image, bool arch);
};

}  // namespace velkor
