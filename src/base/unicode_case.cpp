#include "base/unicode_case.h"

#include <array>

#include <utf8proc.h>

#include "core/utf8.h"

namespace velkor {

namespace {

utf8proc_int32_t to_utf8proc(char32_t code_point) { return static_cast<utf8proc_int32_t>(code_point); }

// Maps every valid code point of the text through `append_mapped`; invalid
// bytes are copied as they are.
template <typename AppendMapped>
std::string map_units(std::string_view text, AppendMapped append_mapped) {
  std::string out;
  out.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) {
    const Utf8::Unit unit = Utf8::unit_at(text, offset);
    if (unit.valid) {
      append_mapped(out, unit.code_point);
    } else {
      out.push_back(text[offset]);
    }
    offset += unit.length;
  }
  return out;
}

}  // namespace

std::string UnicodeCase::upper(std::string_view text) {
  return map_units(text, [](std::string& out, char32_t code_point) {
    Utf8::append(out, static_cast<char32_t>(utf8proc_toupper(to_utf8proc(code_point))));
  });
}

std::string UnicodeCase::lower(std::string_view text) {
  return map_units(text, [](std::string& out, char32_t code_point) {
    Utf8::append(out, static_cast<char32_t>(utf8proc_tolower(to_utf8proc(code_point))));
  });
}

std::string UnicodeCase::fold(std::string_view text) {
  return map_units(text, [](std::string& out, char32_t code_point) {
    // Unicode's longest full folding is three code points; the buffer has room to spare.
    std::array<utf8proc_int32_t, 8> folded{};
    int boundclass = 0;
    const utf8proc_ssize_t count =
        utf8proc_decompose_char(to_utf8proc(code_point), folded.data(), static_cast<utf8proc_ssize_t>(folded.size()),
                                UTF8PROC_CASEFOLD, &boundclass);
    if (count < 1 || count > static_cast<utf8proc_ssize_t>(folded.size())) {
      Utf8::append(out, code_point);  // not expected for a valid code point; keep it
      return;
    }
    for (utf8proc_ssize_t index = 0; index < count; ++index) {
      Utf8::append(out, static_cast<char32_t>(folded[static_cast<size_t>(index)]));
    }
  });
}

bool UnicodeCase::equal_ignoring_case(std::string_view a, std::string_view b) { return fold(a) == fold(b); }

int UnicodeCase::compare_ignoring_case(std::string_view a, std::string_view b) {
  // Byte order of UTF-8 is code point order.
  const int order = fold(a).compare(fold(b));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace velkor
