// Resampling of Image: nearest, bilinear (a tent filter) and Lanczos-3, each
// separable and widened when shrinking so that every source pixel counts.
// Filtering runs on premultiplied colour, so transparent pixels never tint
// their neighbours.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/image.h"

namespace velkor::engine {

namespace {

// The product sinc(x) * sinc(x / 3), zero from 3 outwards. The value at 0 is answered directly
// because the formula would divide zero by zero there. Between 1 and 2 it is negative, which
// sharpens but can overshoot.
double lanczos3(double x) {
  x = std::abs(x);
  if (x < 1e-9) return 1.0;
  if (x >= 3.0) return 0.0;
  const double px = std::numbers::pi * x;
  return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

double tent(double x) { return std::max(0.0, 1.0 - std::abs(x)); }

// For each output index: the first source index and the normalised weights.
struct Taps {
  // Both have one entry per output index; `first` is a source index and `count` says how many of
  // the weights are in use.
  std::vector<int> first;
  std::vector<int> count;
  std::vector<double> weights;  // `width` per output index
  int width = 0;
};

// Works out, for one axis, which source pixels feed each output pixel. Shrinking 4 to 2 with the
// tent gives ratio 2 and support 2; output 0 is centred at 0.5 and takes sources 0, 1 and 2 with
// raw weights 0.75, 0.75 and 0.25, normalised to about 0.43, 0.43 and 0.14.
Taps make_taps(int source, int target, Image::Interpolation interpolation) {
  const double ratio = static_cast<double>(source) / target;
  // Stretches the filter only when shrinking; when enlarging it keeps its natural width.
  const double widen = std::max(1.0, ratio);
  const bool lanczos = interpolation == Image::Interpolation::lanczos3;
  const double support = (lanczos ? 3.0 : 1.0) * widen;
  Taps taps;
  taps.width = static_cast<int>(std::ceil(support)) * 2 + 1;
  taps.first.resize(target);
  taps.count.resize(target);
  taps.weights.assign(static_cast<size_t>(target) * taps.width, 0.0);
  for (int i = 0; i < target; ++i) {
    // Maps pixel centres onto each other, hence the half added before scaling and taken off after.
    const double centre = (i + 0.5) * ratio - 0.5;
    // The + 1 here and the - 1 below leave out sources exactly at the edge of the support, where
    // the weight is zero.
    const int lo = std::max(0, static_cast<int>(std::floor(centre - support)) + 1);
    const int hi = std::min(source - 1, static_cast<int>(std::ceil(centre + support)) - 1);
    double* w = &taps.weights[static_cast<size_t>(i) * taps.width];
    double total = 0.0;
    int n = 0;
    for (int s = lo; s <= hi && n < taps.width; ++s, ++n) {
      const double x = (s - centre) / widen;
      w[n] = lanczos ? lanczos3(x) : tent(x);
      total += w[n];
    }
    if (n == 0 || std::abs(total) < 1e-12) {  // no tap reached: take the nearest pixel
      taps.first[i] = std::clamp(static_cast<int>(std::lround(centre)), 0, source - 1);
      taps.count[i] = 1;
      w[0] = 1.0;
      continue;
    }
    // Makes the weights sum to 1, so flat areas keep their value even where the picture's border
    // cuts taps off.
    for (int k = 0; k < n; ++k) w[k] /= total;
    taps.first[i] = lo;
    taps.count[i] = n;
  }
  return taps;
}

// One pass along rows (`horizontal`) or columns of a premultiplied buffer.
std::vector<float> filter_pass(const std::vector<float>& in, int w, int h, const Taps& taps, bool horizontal) {
  // Only the filtered axis takes its length from the taps; the other keeps its size.
  const int out_w = horizontal ? static_cast<int>(taps.first.size()) : w;
  const int out_h = horizontal ? h : static_cast<int>(taps.first.size());
  std::vector<float> out(static_cast<size_t>(out_w) * out_h * 4, 0.0f);
  for (int y = 0; y < out_h; ++y) {
    for (int x = 0; x < out_w; ++x) {
      const int i = horizontal ? x : y;
      const double* weights = &taps.weights[static_cast<size_t>(i) * taps.width];
      // Summed in double and stored as float. Lanczos can leave values below 0 or above 1 here,
      // which resized clamps at the end.
      double acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < taps.count[i]; ++k) {
        const int sx = horizontal ? taps.first[i] + k : x;
        const int sy = horizontal ? y : taps.first[i] + k;
        const float* p = &in[(static_cast<size_t>(sy) * w + sx) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += p[c] * weights[k];
      }
      float* o = &out[(static_cast<size_t>(y) * out_w + x) * 4];
      for (int c = 0; c < 4; ++c) o[c] = static_cast<float>(acc[c]);
    }
  }
  return out;
}

}  // namespace

Image Image::resized(int width, int height, Interpolation interpolation) const {
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE || is_empty()) return Image();
  if (width == _width && height == _height) return *this;
  if (interpolation == Interpolation::nearest) {
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
      // Samples at the pixel's centre: going from 4 rows to 2, rows 0 and 1 read source rows 1 and
      // 3.
      const int sy = std::min(_height - 1, static_cast<int>((y + 0.5) * _height / height));
      for (int x = 0; x < width; ++x) {
        const int sx = std::min(_width - 1, static_cast<int>((x + 0.5) * _width / width));
        std::copy_n(_data.begin() + static_cast<ptrdiff_t>(offset(sx, sy)), 4,
                    out._data.begin() + static_cast<ptrdiff_t>(out.offset(x, y)));
      }
    }
    return out;
  }
  // Single precision keeps the working copy at 16 bytes a pixel.
  std::vector<float> buffer(static_cast<size_t>(_width) * _height * 4);
  for (size_t i = 0; i < buffer.size(); i += 4) {
    const float a = _data[i + 3] / 255.0f;
    for (int c = 0; c < 3; ++c) buffer[i + c] = _data[i + c] / 255.0f * a;
    buffer[i + 3] = a;
  }
  buffer = filter_pass(buffer, _width, _height, make_taps(_width, width, interpolation), true);
  // The first pass already changed the width, so this one reads a buffer of `width` x _height.
  buffer = filter_pass(buffer, width, _height, make_taps(_height, height, interpolation), false);
  Image out(width, height);
  for (size_t i = 0; i < buffer.size(); i += 4) {
    const double a = std::clamp(static_cast<double>(buffer[i + 3]), 0.0, 1.0);
    for (int c = 0; c < 3; ++c) {
      // Undoes the premultiplication. Nearly transparent pixels become black instead of being
      // divided by almost zero.
      const double straight = a > 1e-6 ? buffer[i + c] / a : 0.0;
      out._data[i + c] = static_cast<uint8_t>(std::clamp(straight, 0.0, 1.0) * 255.0 + 0.5);
    }
    out._data[i + 3] = static_cast<uint8_t>(a * 255.0 + 0.5);
  }
  return out;
}

Image Image::halved() const {
  if (is_empty()) return Image();
  const int w = std::max(1, _width / 2);
  const int h = std::max(1, _height / 2);
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // The limit matters only for a side of 1, where the single column is counted twice. With
          // an odd larger side the last column is not read: width 5 gives 2 columns from sources 0
          // to 3.
          const int sx = std::min(_width - 1, x * 2 + dx);
          const int sy = std::min(_height - 1, y * 2 + dy);
          const uint8_t* p = &_data[offset(sx, sy)];
          const double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;
          acc[3] += a;
          ++n;
        }
      }
      uint8_t* o = &out._data[out.offset(x, y)];
      const double a = acc[3] / n;
      // Colour is averaged by alpha, alpha over all samples: one opaque red pixel among three
      // transparent ones stays full red with alpha 64.
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(acc[3] > 0 ? acc[c] / acc[3] + 0.5 : 0);
      o[3] = static_cast<uint8_t>(a * 255.0 + 0.5);
    }
  }
  return out;
}

}  // namespace velkor::engine
