#include <map>

#include "base/unicode_case.h"
#include "core/utf8.h"
#include "run/game_session.h"

namespace velkor {

namespace {

// White space as names are trimmed of it: the space and the control characters below it.
bool is_edge_space(char32_t c) { return c <= 0x20; }

bool is_ascii_name_char(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// A letter of a cased script: it has distinct upper- and lower-case forms.
bool is_cased_letter(char32_t c) {
  std::string text;
  Utf8::append(text, c);
  return UnicodeCase::upper(text) != UnicodeCase::lower(text);
}

std::u32string trimmed(std::u32string text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && is_edge_space(text[begin])) ++begin;
  while (end > begin && is_edge_space(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The shown name of a seat without a length limit.
std::string shown_name(const Participant& seat) {
  const std::u32string base = trimmed(Utf8::decode(seat.name));
  if (!base.empty()) return Utf8::encode(base);
  return seat.hero_name;
}

}  // namespace

std::string GameSession::_clean_nickname(std::string_view raw) {
  // Invalid bytes decode to U+FFFD, which has no case and is dropped.
  const std::u32string input = trimmed(Utf8::decode(raw));
  std::u32string kept;
  for (const char32_t c : input) {
    if (kept.size() >= NICKNAME_LENGTH) break;
    if (c == ' ') {
      if (kept.empty() || kept.back() != ' ') kept.push_back(c);
    } else if (is_ascii_name_char(c) || (c > 0x7F && is_cased_letter(c))) {
      kept.push_back(c);
    }
  }
  const std::u32string name = trimmed(kept);
  return name.empty() ? std::string(DEFAULT_NICKNAME) : Utf8::encode(name);
}

// Seats whose shown names are equal, ignoring case, are told apart by their
// seat number counted from 1.
void GameSession::_mark_duplicate_names() {
  std::map<std::string, int> counts;
  std::vector<std::string> keys;
  for (auto& seat : participants) {
    seat.nick_tag.reset();
    keys.push_back(UnicodeCase::lower(shown_name(seat)));
    ++counts[keys.back()];
  }
  for (std::size_t index = 0; index < participants.size(); ++index) {
    if (counts[keys[index]] > 1) participants[index].nick_tag = std::to_string(index + 1);
  }
}

}  // namespace velkor
