/*
 * Rewrites the serial number of Ogg pages in place. It walks the buffer page by page to find where
 * each starts and ends, and only then stamps each page and recomputes its checksum.
 */
#include "ogg_pages.h"

#include <array>
#include <cstring>

namespace velkor {

namespace {

constexpr size_t HEADER = 27;
constexpr size_t SERIAL_AT = 14;
constexpr size_t CHECKSUM_AT = 22;
constexpr size_t SEGMENTS_AT = 26;

// Each entry is the CRC of one top byte after eight shifts. For i = 1 the set bit reaches the top
// after seven, and the eighth leaves 0x04c11db7.
const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

void put_le32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

uint32_t OggPages::checksum(const uint8_t* page, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ crc_table()[((crc >> 24) ^ page[i]) & 0xffu];
  return crc;
}

bool OggPages::restamp_serial(std::vector<uint8_t>& bytes, uint32_t serial) {
  // Measure every page first, so that a malformed buffer is left untouched.
  std::vector<std::pair<size_t, size_t>> pages;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < HEADER || std::memcmp(bytes.data() + at, "OggS", 4) != 0) return false;
    const size_t segments = bytes[at + SEGMENTS_AT];
    if (bytes.size() - at < HEADER + segments) return false;
    size_t body = 0;
    // The segment table holds one length byte per segment: lengths 255 and 10 make a page of 27 +
    // 2 + 265 = 294 bytes.
    for (size_t s = 0; s < segments; ++s) body += bytes[at + HEADER + s];
    const size_t size = HEADER + segments + body;
    if (bytes.size() - at < size) return false;
    pages.emplace_back(at, size);
    at += size;
  }
  if (pages.empty()) return false;
  for (const auto& [start, size] : pages) {
    uint8_t* page = bytes.data() + start;
    put_le32(page + SERIAL_AT, serial);
    // The checksum covers its own field as zero, so clear it first, and only after the serial is
    // in place.
    put_le32(page + CHECKSUM_AT, 0);
    put_le32(page + CHECKSUM_AT, checksum(page, size));
  }
  return true;
}

}  // namespace velkor
