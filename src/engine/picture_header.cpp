#include "engine/picture_header.h"

#include <cstdint>

namespace velkor::engine {

namespace {

uint32_t byte_at(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

uint32_t big_endian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | byte_at(bytes, at + static_cast<size_t>(i));
  return value;
}

uint32_t little_endian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | byte_at(bytes, at + static_cast<size_t>(i));
  return value;
}

std::optional<Vec2i> sized(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
  return Vec2i{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::optional<Vec2i> PictureHeader::size(std::string_view bytes) {
  if (auto found = png(bytes)) return found;
  if (auto found = jpeg(bytes)) return found;
  return webp(bytes);
}

std::optional<Vec2i> PictureHeader::png(std::string_view bytes) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" || bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  return sized(big_endian(bytes, 16, 4), big_endian(bytes, 20, 4));
}

std::optional<Vec2i> PictureHeader::jpeg(std::string_view bytes) {
  if (bytes.size() < 4 || byte_at(bytes, 0) != 0xff || byte_at(bytes, 1) != 0xd8) return std::nullopt;
  // Markers up to the first frame header (SOF0..SOF15 but DHT, JPG and DAC),
  // which holds the height, then the width.
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (byte_at(bytes, at) != 0xff) return std::nullopt;
    const uint32_t marker = byte_at(bytes, at + 1);
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      at += 2;
      continue;
    }
    const uint32_t length = big_endian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return sized(big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2));
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<Vec2i> PictureHeader::webp(std::string_view bytes) {
  if (bytes.size() < 30 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WEBP") return std::nullopt;
  const std::string_view chunk = bytes.substr(12, 4);
  if (chunk == "VP8 ") {  // lossy: the key frame's 14-bit sizes after its start code
    return sized(little_endian(bytes, 26, 2) & 0x3fff, little_endian(bytes, 28, 2) & 0x3fff);
  }
  if (chunk == "VP8L") {  // lossless: 14 bits each of width − 1 and height − 1 after the signature byte
    const uint32_t bits = little_endian(bytes, 21, 4);
    return sized((bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1);
  }
  if (chunk == "VP8X") {  // extended: 24 bits each of canvas width − 1 and height − 1
    return sized(little_endian(bytes, 24, 3) + 1, little_endian(bytes, 27, 3) + 1);
  }
  return std::nullopt;
}

}  // namespace velkor::engine
