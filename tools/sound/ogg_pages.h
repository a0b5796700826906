#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkor {

// Ogg pages in a byte buffer. libsndfile gives every new Ogg stream a serial
// number drawn from the clock; the generator's files must be the same bytes
// on every run, so it stamps a fixed serial on every page and mends each
// page's checksum.
class OggPages {
 public:
  // False, with the buffer unchanged, when the bytes are not whole Ogg pages.
  static bool restamp_serial(std::vector<uint8_t>& bytes, uint32_t serial);
  // The Ogg checksum of one page (CRC-32, polynomial 0x04c11db7, no reflection).
  static uint32_t checksum(const uint8_t* page, size_t size);
};

}  // namespace velkor
