/*
 * Packs moments into one vector of numbers and spans and one string of letters. `push_back` sends
 * each text through `keep` and stores the resulting spans; `view` turns the spans back into texts,
 * and both `operator[]` and `to_value` build on it.
 */
#include "battle/moment_list.h"

#include "core/value_sizing.h"

namespace velkor {

void MomentList::reserve(std::size_t moments, std::size_t letters) {
  _moments.reserve(moments);
  _letters.reserve(letters);
}

MomentList::Span MomentList::keep(std::string_view text) {
  if (text.empty()) return Span{};
  // The span starts where the buffer ends now, so it must be taken before the append: with 10
  // letters held, keeping "fire" gives {10, 4}. Being an offset, it stays right when the buffer
  // moves as it grows. Offsets are 32 bits wide, which bounds the letters one list can hold.
  const Span span{static_cast<uint32_t>(_letters.size()), static_cast<uint32_t>(text.size())};
  _letters.append(text);
  return span;
}

void MomentList::push_back(const BattleMoment& moment) {
  Packed packed;
  packed.time = moment.time;
  packed.amount = moment.amount;
  packed.display_hp = moment.display_hp;
  packed.type = moment.type;
  packed.side = moment.side;
  packed.source = keep(moment.source);
  packed.source_key = keep(moment.source_key);
  packed.school = keep(moment.school);
  packed.subject = keep(moment.subject);
  packed.detail = keep(moment.detail);
  packed.suffix = keep(moment.suffix);
  packed.read_text = keep(moment.read_text);
  add(packed);
}

// Both go together, since a packed moment means nothing without the letters its spans point into.
void MomentList::clear() {
  _moments.clear();
  _letters.clear();
}

BattleMoment::View MomentList::view(std::size_t index) const {
  const Packed& packed = _moments[index];
  // Filled by position, so the order here must follow the order of the members of
  // `BattleMoment::View`.
  return BattleMoment::View{packed.time,
                            packed.type,
                            packed.side,
                            _text(packed.source),
                            _text(packed.source_key),
                            _text(packed.school),
                            packed.amount,
                            packed.display_hp,
                            _text(packed.subject),
                            _text(packed.detail),
                            _text(packed.suffix),
                            _text(packed.read_text)};
}

BattleMoment MomentList::operator[](std::size_t index) const {
  const BattleMoment::View fields = view(index);
  BattleMoment moment;
  moment.time = fields.time;
  moment.type = fields.type;
  moment.side = fields.side;
  moment.source = fields.source;
  moment.source_key = fields.source_key;
  moment.school = fields.school;
  moment.amount = fields.amount;
  moment.display_hp = fields.display_hp;
  moment.subject = fields.subject;
  moment.detail = fields.detail;
  moment.suffix = fields.suffix;
  moment.read_text = fields.read_text;
  return moment;
}

Value MomentList::to_value() const {
  Value array = make_array(size());
  // Goes through `view`, so no `BattleMoment` is put together per item.
  for (std::size_t index = 0; index < size(); ++index) array.push_back(BattleMoment::record_of(view(index)));
  return array;
}

}  // namespace velkor
