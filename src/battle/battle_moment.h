#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

enum class MomentType {
  relic,
  recipe,
  ultimate,
  seal,
  summon,
  absorb,
  shield_break,  // "break"
  heal,
  shield,
  debuff,
  control,
  revive,
  finish,
  timeout,
  tie,
};

// One line of a duel's journal: a turning point explained in Russian.
//
// The text is put together only when read: silent duels record every moment
// but rarely show one, so a moment keeps the parts of its text (`subject`,
// `detail`, `suffix` with the fields above them) and `text()` joins them the
// same way every time.
struct BattleMoment {
  double time = 0.0;  // battle time rounded to 0.001
  MomentType type = MomentType::relic;
  int side = 0;        // the side it is credited to
  std::string source;  // a label
  std::string source_key;
  std::string school;
  double amount = 0.0;
  std::optional<int64_t> display_hp;  // "finish" moments

  // Text parts, by type: the display name of the side the text names (the
  // target's name for "debuff"); the seal's detail pattern with "%s" for
  // "seal", the control's word for "control"; text appended to the finished
  // line (a relic's result).
  std::string subject;
  std::string detail;
  std::string suffix;
  // The text of a moment read back from its record, which keeps no parts;
  // `text()` answers it when set.
  std::string read_text;

  // A moment's fields as views of texts kept elsewhere (a packed list's):
  // `text_of` and `record_of` answer what `text()` and `to_value()` would of
  // a moment holding those texts, without copying them first.
  struct View {
    double time = 0.0;
    MomentType type = MomentType::relic;
    int side = 0;
    std::string_view source;
    std::string_view source_key;
    std::string_view school;
    double amount = 0.0;
    std::optional<int64_t> display_hp;
    std::string_view subject;
    std::string_view detail;
    std::string_view suffix;
    std::string_view read_text;
  };

  static std::string_view type_name(MomentType type);
  View view() const;
  std::string text() const { return text_of(view()); }
  Value to_value() const { return record_of(view()); }
  static std::string text_of(const View& moment);
  static Value record_of(const View& moment);
  // Invalid_data, `out` untouched, when a key is missing or mistyped or the
  // type is unknown.
  static Error from_value(const Value& value, BattleMoment& out, std::string* why = nullptr);
};

}  // namespace velkor
