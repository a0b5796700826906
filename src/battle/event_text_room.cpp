#include "battle/event_text_room.h"

#include <algorithm>
#include <vector>

namespace velkor {

namespace {

// A text of the standard library's own size holds its letters inline: only
// a larger room is worth keeping.
const std::size_t INLINE_ROOM = std::string().capacity();

std::vector<std::string>& kept_texts() {
  thread_local std::vector<std::string> texts;
  return texts;
}

// The least room of a text worth keeping on this thread.
std::size_t& least_room() {
  thread_local std::size_t room = INLINE_ROOM + 1;
  return room;
}

}  // namespace

void EventTextRoom::lend(std::string& text) {
  std::vector<std::string>& texts = kept_texts();
  if (texts.empty() || text.capacity() > INLINE_ROOM) return;
  text.swap(texts.back());
  texts.pop_back();
}

void EventTextRoom::give_back(std::string& text) {
  const std::size_t room = text.capacity();
  if (room < least_room() || room > MOST_BYTES) return;
  std::vector<std::string>& texts = kept_texts();
  if (texts.size() >= MOST_TEXTS) return;
  if (texts.capacity() == 0) texts.reserve(MOST_TEXTS);
  text.clear();
  texts.push_back(std::move(text));
}

void EventTextRoom::reserve(std::size_t count, std::size_t bytes) {
  bytes = std::min(bytes, MOST_BYTES);
  least_room() = std::max(bytes, INLINE_ROOM + 1);
  std::vector<std::string>& texts = kept_texts();
  // Kept texts of less room are let go: the ones made below take their place.
  std::erase_if(texts, [](const std::string& text) { return text.capacity() < least_room(); });
  if (texts.capacity() == 0) texts.reserve(MOST_TEXTS);
  count = std::min(count, MOST_TEXTS);
  while (texts.size() < count) {
    std::string text;
    text.reserve(bytes);
    texts.push_back(std::move(text));
  }
}

std::size_t EventTextRoom::kept() { return kept_texts().size(); }

}  // namespace velkor
