/*
 * Puts a moment into words and into a record, and reads such a record back. `text()` and
 * `to_value()` both go through a `View`, so a whole moment and texts packed elsewhere get the same
 * wording. A record carries the finished line but not its parts, which is why a moment read back
 * answers with the line as written. The table of type names serves both ways: writing indexes it,
 * reading searches it.
 */
#include "battle/battle_moment.h"

#include <array>
#include <initializer_list>

#include "battle/field_reader.h"
#include "core/text_format.h"
#include "core/value_sizing.h"

namespace velkor {

namespace {

std::string whole(double amount) { return TextFormat::integer(TextFormat::round_to_int(amount)); }

// A seal's amount: three decimals at most, at least one ("60,0", "12,5").
std::string seal_amount(double amount) {
  // Rounding comes before formatting: 12.3456 becomes 12345.6, then 12346, then 12.346, shown as
  // "12,346".
  const double rounded = TextFormat::round_half_away(amount * 1000.0) / 1000.0;
  std::string text = TextFormat::decimal_trimmed(rounded, 3);
  // A whole amount comes out without a comma, as "60", and gets its one decimal here.
  if (text.find(TextFormat::DECIMAL_COMMA) == std::string::npos) text += ",0";
  return text;
}

std::string fill_pattern(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  // Only the first "%s" is filled; a pattern without one comes back unchanged and the value is not
  // shown.
  const auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// The parts are views, so texts made on the fly, such as `whole(amount)`, must be written inside
// the call's braces: they live until the call returns, but not in a list stored beforehand.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace

std::string_view BattleMoment::type_name(MomentType type) {
  // Names stand in the order of `MomentType`, and the index is not checked: a new type needs its
  // name at the same position and a larger array size.
  static constexpr std::array<std::string_view, 15> NAMES = {
      "relic",  "recipe", "ultimate", "seal",    "summon", "absorb", "break", "heal",
      "shield", "debuff", "control",  "revive",  "finish", "timeout", "tie"};
  return NAMES[static_cast<std::size_t>(type)];
}

BattleMoment::View BattleMoment::view() const {
  // Filled by position, so the order must follow the fields of `View`; two swapped texts would
  // still compile. The views point into this moment and hold only while it lives unchanged.
  return View{time,   type,       side,    source, source_key, school,
              amount, display_hp, subject, detail, suffix,     read_text};
}

std::string BattleMoment::text_of(const View& moment) {
  // The written line already ends with its suffix, so nothing is joined to it.
  if (!moment.read_text.empty()) return std::string(moment.read_text);
  const std::string_view source = moment.source;
  const std::string_view subject = moment.subject;
  const std::string_view suffix = moment.suffix;
  const double amount = moment.amount;
  // Every silent duel writes some hundred lines: each is joined in one piece.
  switch (moment.type) {
    case MomentType::relic:
    case MomentType::recipe:
    case MomentType::ultimate:
      return joined({subject, " · ", source, suffix});
    case MomentType::seal:
      return joined({source, " · ", fill_pattern(moment.detail, seal_amount(amount)), suffix});
    case MomentType::summon:
      return joined({"Зов из могилы · дух вернулся с ", whole(amount), " HP", suffix});
    case MomentType::absorb:
      return joined({subject, " · щит поглотил ", TextFormat::decimal(amount, 1), " урона от «", source, "»", suffix});
    case MomentType::shield_break:
      return joined({source, " · щит игрока ", subject, " разбит", suffix});
    case MomentType::heal:
      return joined({subject, " · ", source, ", +", TextFormat::decimal(amount, 1), " HP", suffix});
    case MomentType::shield:
      return joined({subject, " · ", source, ", +", TextFormat::decimal(amount, 1), " щита", suffix});
    case MomentType::debuff:
      // The 20% and 3 seconds are fixed words, not taken from `amount`.
      return joined({"Катализатор · ", subject, " получает на 20% меньше лечения на 3 с", suffix});
    case MomentType::control:
      return joined({source, " · ", moment.detail, ", +", TextFormat::decimal(amount, 2), " с", suffix});
    case MomentType::revive:
      return joined({subject, " · возрождение, +", whole(amount), " HP", suffix});
    case MomentType::finish:
      return joined({source, " · последний удар, −", TextFormat::integer(moment.display_hp.value_or(0)),
                     " HP", suffix});
    case MomentType::timeout:
      return joined({"Время вышло · победил герой с большей долей HP", suffix});
    case MomentType::tie:
      return joined({"Равенство · победитель определён жребием", suffix});
  }
  return std::string(suffix);
}

Value BattleMoment::record_of(const View& moment) {
  // Eight keys are always written; `display_hp` is the ninth.
  DictBuilder record(9);
  record.add("time", moment.time).add("type", type_name(moment.type)).add("side", moment.side);
  record.add("source", moment.source).add("source_key", moment.source_key).add("school", moment.school);
  record.add("amount", moment.amount).add("text", text_of(moment));
  if (moment.display_hp) record.add("display_hp", *moment.display_hp);
  return record.take();
}

Error BattleMoment::from_value(const Value& value, BattleMoment& out, std::string* why) {
  BattleMoment moment;
  std::string type;
  FieldReader reader(value, "moment");
  reader.read("time", moment.time).read("type", type).read("side", moment.side).read("source", moment.source);
  reader.read("source_key", moment.source_key).read("school", moment.school).read("amount", moment.amount);
  reader.read("text", moment.read_text);
  reader.read_optional("display_hp", moment.display_hp);
  bool known = false;
  // The bound takes `tie` as the last type: one declared after it would be written but not
  // recognised here. "break" matches at 6 and ends the search.
  for (int i = 0; i <= static_cast<int>(MomentType::tie) && !known; ++i) {
    if (type_name(static_cast<MomentType>(i)) == type) {
      moment.type = static_cast<MomentType>(i);
      known = true;
    }
  }
  // Asked only after the fields read well, so a missing "type" is not reported as an unknown one.
  if (reader.ok() && !known) reader.fail("unknown type");
  if (!reader.ok()) return reader.result(why);
  out = std::move(moment);
  return Error::ok;
}

}  // namespace velkor
