#include "core/utf8.h"

#include <cstdint>

namespace velkor {

Utf8::Unit Utf8::unit_at(std::string_view text, size_t offset) {
  const Unit invalid;
  if (offset >= text.size()) return invalid;
  const auto byte = [&](size_t index) { return static_cast<uint8_t>(text[offset + index]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return Unit{lead, 1, true};
  // Lead byte: sequence length, payload bits, and the range the second byte
  // must fall in (this excludes overlong forms, surrogates and values beyond
  // U+10FFFF, as the Unicode table of well-formed sequences does).
  size_t length = 0;
  char32_t value = 0;
  uint8_t second_low = 0x80;
  uint8_t second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return invalid;
  }
  if (text.size() - offset < length) return invalid;
  for (size_t index = 1; index < length; ++index) {
    const uint8_t next = byte(index);
    const uint8_t low = index == 1 ? second_low : 0x80;
    const uint8_t high = index == 1 ? second_high : 0xBF;
    if (next < low || next > high) return invalid;
    value = (value << 6) | (next & 0x3Fu);
  }
  return Unit{value, length, true};
}

size_t Utf8::_byte_offset(std::string_view text, size_t code_points) {
  size_t offset = 0;
  for (size_t counted = 0; counted < code_points && offset < text.size(); ++counted) {
    offset += unit_at(text, offset).length;
  }
  return offset;
}

size_t Utf8::length(std::string_view text) {
  size_t count = 0;
  for (size_t offset = 0; offset < text.size(); offset += unit_at(text, offset).length) ++count;
  return count;
}

std::string Utf8::substr(std::string_view text, size_t start_cp, size_t count_cp) {
  const size_t begin = _byte_offset(text, start_cp);
  const std::string_view rest = text.substr(begin);
  return std::string(rest.substr(0, _byte_offset(rest, count_cp)));
}

std::string Utf8::truncate(std::string_view text, size_t max_cp) { return substr(text, 0, max_cp); }

bool Utf8::is_valid(std::string_view text) {
  for (size_t offset = 0; offset < text.size();) {
    const Unit unit = unit_at(text, offset);
    if (!unit.valid) return false;
    offset += unit.length;
  }
  return true;
}

std::u32string Utf8::decode(std::string_view text) {
  std::u32string code_points;
  code_points.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) {
    const Unit unit = unit_at(text, offset);
    code_points.push_back(unit.code_point);
    offset += unit.length;
  }
  return code_points;
}

void Utf8::append(std::string& out, char32_t code_point) {
  if ((code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) code_point = REPLACEMENT;
  const auto put = [&](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
}

std::string Utf8::encode(std::u32string_view code_points) {
  std::string out;
  out.reserve(code_points.size());
  for (const char32_t code_point : code_points) append(out, code_point);
  return out;
}

}  // namespace velkor
