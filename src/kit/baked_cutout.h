#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// A baked cut-out picture, assets/ui/<key>_ready.res: one header line
//   VQRES 1 art_source=<32 lower-case hex digits>
// naming the MD5 of the source picture it was cut from, then the PNG bytes.
class BakedCutout {
 public:
  static constexpr std::string_view MAGIC = "VQRES";
  static constexpr std::string_view VERSION = "1";

  std::string art_source;  // empty when the header names none
  std::string_view png;    // a view into the parsed bytes

  // Nothing when the bytes do not start with a header of this form.
  static std::optional<BakedCutout> parse(std::string_view bytes);
  // The header line for a source digest (for the tool that bakes them).
  static std::string header(std::string_view art_source);
  // Whether `art_source` is 32 lower-case hexadecimal digits.
  static bool is_digest(std::string_view art_source);
};

}  // namespace velkor
