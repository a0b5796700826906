/*
 * Holds a colour as four floats and converts it from packed or text hex and to bytes. Text is
 * parsed into a packed 0xRRGGBBAA value that hex then splits, so both forms share one decoding.
 * Values outside 0..1 pass through the arithmetic and are limited by clamped and the byte getters.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velkor::engine {

// A colour with straight (not premultiplied) alpha. Components are nominally
// 0..1; tints may go above 1 to brighten (the canvas draws the excess
// additively).
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // 0xRRGGBBAA.
  static constexpr Color hex(uint32_t rgba) {
    return Color(static_cast<float>((rgba >> 24) & 0xff) / 255.0f,
                 static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
                 static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f);
  }
  // "#rrggbb" or "#rrggbbaa" (the "#" optional); nothing for anything else.
  static constexpr std::optional<Color> from_html(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // The length test also means that at most eight digits reach the loop, which exactly fill the
    // 32 bits of value.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    // Six digits carry no alpha, so an opaque one is appended: "ff8000" becomes 0xff8000ff.
    if (text.size() == 6) value = (value << 8) | 0xff;
    return hex(value);
  }

  static constexpr Color white() { return Color(1, 1, 1, 1); }
  static constexpr Color black() { return Color(0, 0, 0, 1); }
  static constexpr Color transparent() { return Color(0, 0, 0, 0); }

  constexpr bool operator==(const Color&) const = default;
  // Modulation: component-wise product.
  constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
  constexpr Color with_alpha(float alpha) const { return Color(r, g, b, alpha); }
  // t is not clamped, so values outside 0..1 extrapolate: from 0 to 1 with t = 1.5 gives 1.5.
  constexpr Color lerp(const Color& to, double t) const {
    const auto mix = [t](float from, float target) {
      return static_cast<float>(from + (static_cast<double>(target) - from) * t);
    };
    return Color(mix(r, to.r), mix(g, to.g), mix(b, to.b), mix(a, to.a));
  }
  constexpr Color clamped() const {
    return Color(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                 std::clamp(a, 0.0f, 1.0f));
  }
  // 0..255 per component, rounded, after clamping.
  constexpr uint8_t r8() const { return to8(r); }
  constexpr uint8_t g8() const { return to8(g); }
  constexpr uint8_t b8() const { return to8(b); }
  constexpr uint8_t a8() const { return to8(a); }

 private:
  static constexpr uint8_t to8(float v) {
    // Adding a half before the truncating cast rounds to nearest: 0.5 gives 127.5, then 128.
    // Clamping first keeps the result within a byte.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
};

}  // namespace velkor::engine
