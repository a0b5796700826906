#pragma once

#include <string>
#include <string_view>

namespace velkor {

// A text that may be absent, read like an optional string, whose letters'
// room outlives its absence: a record copied or cleared again and again
// (the arena's kept events) then writes the text over room it kept instead
// of asking the heap each time the text comes back.
class OptionalText {
 public:
  OptionalText() = default;
  OptionalText(std::string_view text) { assign(text); }  // NOLINT: reads as the text
  OptionalText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  void assign(std::string_view text) {
    _text.assign(text);
    _present = true;
  }
  std::string& emplace() {
    _text.clear();
    _present = true;
    return _text;
  }
  void reset() {
    _text.clear();
    _present = false;
  }
  bool has_value() const { return _present; }
  explicit operator bool() const { return _present; }
  // The text; empty while absent.
  const std::string& operator*() const { return _text; }
  const std::string* operator->() const { return &_text; }
  // The buffer itself, present or not, for a keeper of room.
  std::string& room() { return _text; }

  friend bool operator==(const OptionalText& a, const OptionalText& b) {
    return a._present == b._present && (!a._present || a._text == b._text);
  }

 private:
  std::string _text;
  bool _present = false;
};

}  // namespace velkor
