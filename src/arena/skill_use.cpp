/*
 * Turns a hero's card cast into a short summary and shows it on a card that ages and fades.
 * `describe_into` finds the card behind a cast, walks the events that follow at the same moment,
 * adds them up in a per-thread tally and writes at most two parts of text. `take` decides whether
 * that record may replace the one on show, `advance` ages it, and `present` places and reveals the
 * card. `prepare`, `keep_describe_room` and `cache_texts` do the costly work ahead, so they belong
 * before the first cast is described or shown.
 */
#include "arena/skill_use.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "arena/velkor_hud.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"
#include "battle/battle_event.h"
#include "battle/battle_side.h"
#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/flat_box.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {
using engine::Canvas;
using engine::Color;
using engine::HAlign;
using engine::Rect2;
using engine::Vec2;
using Ink = VelkorHudInk;
constexpr Color CARD_FILL = Color::hex(0x101527faU);

// The card a cast names: the side's active cards first, then its passives.
const BattleCard* card_of(const BattleSide& side, const BattleEvent& cast) {
  // Actives come first, so a name and school shared with a passive resolve to the active card. A
  // card the database lacks is passed over. The result points into `side` and lives no longer than
  // its lists.
  for (const auto* cards : {&side.actives, &side.triggers})
    for (const BattleCard& card : *cards)
      if (card.name == cast.skill_name && card.school == cast.school && GameDatabase::has_skill(card.id))
        return &card;
  return nullptr;
}

// Unlike `card_of`, this does not ask the database, so an active card unknown there still ends a
// window.
bool names_active(const BattleSide& side, const BattleEvent& cast) {
  return std::any_of(side.actives.begin(), side.actives.end(), [&](const BattleCard& card) {
    return card.name == cast.skill_name && card.school == cast.school;
  });
}

// What one cast's window of events adds up to. The lists point into the
// batch being described and keep their room from cast to cast.
struct CastTally {
  double loss = 0.0;
  double absorbed = 0.0;
  int heal = 0;
  int shield = 0;
  int summons = 0;
  std::vector<int> targets;             // distinct, in order of first damage
  std::vector<std::string_view> keys;   // buffed stats and laid statuses

  void reset() {
    loss = absorbed = 0.0;
    heal = shield = summons = 0;
    targets.clear();
    keys.clear();
  }
  bool struck(int uid) const { return std::find(targets.begin(), targets.end(), uid) != targets.end(); }
  bool has_key(std::string_view key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
  void add_target(int uid) {
    if (!struck(uid)) targets.push_back(uid);
  }
  void add_key(std::string_view key) {
    if (!has_key(key)) keys.push_back(key);
  }
};

// Kept from cast to cast: its lists keep their room.
CastTally& cast_tally() {
  // One tally per thread: reserving its room helps just the thread that does it, and two
  // descriptions on one thread must not overlap.
  thread_local CastTally tally;
  return tally;
}

bool ends_window(const BattleEvent& event, const BattleEvent& cast, const BattleEngine& engine) {
  if (event.time != cast.time) return true;
  switch (event.t) {
    case EventType::attack:
    case EventType::end:
    case EventType::ult:
    case EventType::aid:
      return true;
    case EventType::cast: {
      // An ultimate or echo closes the window whichever side it comes from, so this test precedes
      // the comparison of sides.
      if (event.is_ult || event.echo) return true;
      if (event.side != cast.side || event.side < 0 || event.side >= static_cast<int>(engine.sides.size()))
        return false;
      // A passive firing on the same side leaves the window open. Its events may then fall inside,
      // and `count_event` has to tell them from those of the described card.
      return names_active(engine.sides[static_cast<std::size_t>(event.side)], event);
    }
    default:
      return false;
  }
}

void count_event(CastTally& tally, const BattleEvent& event, const BattleEvent& cast, const BattleCard& card,
                 const BattleEngine& engine) {
  switch (event.t) {
    case EventType::damage:
      // Damage over time is left out even when it comes from this card, since it is not part of
      // the immediate hit.
      if (event.side != cast.side || event.source_key != card.id || event.dot) return;
      tally.loss += event.hp_loss + event.guard_loss;
      tally.absorbed += event.absorbed + event.guard_absorbed;
      tally.add_target(event.uid);
      return;
    case EventType::heal:
    case EventType::shield:
      if (event.uid != cast.uid || event.source != card.name) return;
      (event.t == EventType::heal ? tally.heal : tally.shield) += static_cast<int>(event.amount);
      return;
    case EventType::summon: {
      if (event.side != cast.side || event.returning) return;
      const BattleUnit* unit = engine.get_unit(event.uid);
      // A unit the engine no longer finds is not counted, and neither is one that another card
      // summoned.
      if (unit && unit->source_key == card.id) ++tally.summons;
      return;
    }
    case EventType::buff:
      if (event.color == card.color && event.uid == cast.uid) tally.add_key(event.name);
      return;
    case EventType::debuff:
      // `struck` knows just the damage counted so far. A debuff on a unit other than the cast's
      // target therefore counts only if that unit's damage came earlier in the batch.
      if (event.color == card.color && (tally.struck(event.uid) || event.uid == cast.target_uid))
        tally.add_key(event.kind);
      return;
    default:
      return;
  }
}

// The summary line: its first two parts, joined, written over `line`.
class SummaryLine {
 public:
  explicit SummaryLine(std::string& line) : _line(line) { _line.clear(); }

  bool full() const { return _parts == 2; }
  void add(std::string_view part) {
    if (full()) return;
    if (_parts == 1) _line.append(VelkorHud::SEPARATOR);
    _line.append(part);
    ++_parts;
  }
  // A part of `pattern` filled with one number.
  void add(const char* pattern, long long value) {
    char text[64];
    // `snprintf` returns the length it wanted, which may exceed the buffer, or a negative value on
    // error. The clamp keeps the view within the 63 characters that fit.
    const int written = std::snprintf(text, sizeof text, pattern, value);
    add(std::string_view(text, static_cast<std::size_t>(std::clamp(written, 0, static_cast<int>(sizeof text) - 1))));
  }
  // Adds `part` unless a part already on the line says the same.
  void add_once(std::string_view part) {
    // Comparing with the first part is enough: once there are two, `add` drops whatever comes.
    if (_parts >= 1 && first() == part) return;
    add(part);
  }
  // Words put after the last part written.
  void extend(std::string_view words) { _line.append(words); }
  void finish() {
    if (_parts == 0) _line.assign("Применено");
  }

 private:
  std::string_view first() const {
    // With one part the whole line is that part, including words added by `extend`.
    const std::size_t end = _parts == 1 ? _line.size() : _line.find(VelkorHud::SEPARATOR);
    return std::string_view(_line).substr(0, end);
  }

  std::string& _line;
  int _parts = 0;
};

// The key of the label an action of a card may add: its stat, its status
// or its type.
std::string_view effect_key(const ActionRecord& action) {
  if (!action.stat.empty()) return action.stat;
  return !action.status.empty() ? std::string_view(action.status) : std::string_view(action.type);
}

void write_parts(SummaryLine& line, const CastTally& tally, const BattleCard& card) {
  // The order of these calls is the priority, as the line has room for two parts: a cast that
  // deals 120 damage, shields 30 and heals 10 shows the damage and the shield, not the healing.
  // Absorbed damage appears only when no loss was counted, and a small amount such as 0.3 shows as
  // 1, not 0.
  if (tally.loss > 0.0 || tally.absorbed > 0.0) {
    if (tally.loss > 0.0)
      line.add("−%lld HP", std::max(1LL, std::llround(tally.loss)));
    else
      line.add("В щит %lld", std::max(1LL, std::llround(tally.absorbed)));
    if (tally.targets.size() > 1) line.extend(" всего");
  }
  if (tally.shield > 0) line.add("Щит +%lld", tally.shield);
  if (tally.heal > 0) line.add("Лечение +%lld", tally.heal);
  if (tally.summons == 1) line.add("Призван дух");
  if (tally.summons > 1) line.add("Призвано духов ×%lld", tally.summons);
  for (const ActionRecord& action : card.actions) {
    if (line.full()) return;
    const std::string_view key = effect_key(action);
    if (tally.has_key(key)) {
      const std::string_view label = SkillUse::label_of(key);
      if (!label.empty()) line.add_once(label);
    } else if (action.type == "summon" && tally.summons == 0) {
      line.add("Нет места для духов");
    }
  }
}
}  // namespace

SkillUse::SkillUse() {
  set_mouse_filter(MouseFilter::ignore);
  set_visible(false);
}

SkillUse::~SkillUse() = default;

std::string_view SkillUse::label_of(std::string_view key) {
  for (const auto& [kind, label] : STATUS)
    if (kind == key) return label;
  for (const auto& [stat, label] : BUFF)
    if (stat == key) return label;
  return {};
}

SkillUseRecord SkillUse::describe(std::span<const BattleEvent> events, std::size_t index,
                                  const BattleEngine& engine) {
  SkillUseRecord record;
  describe_into(record, events, index, engine);
  return record;
}

void SkillUse::describe_into(SkillUseRecord& record, std::span<const BattleEvent> events, std::size_t index,
                             const BattleEngine& engine) {
  // Cleared before the checks, so a rejected event leaves an empty record and not the previous
  // cast's texts.
  record.clear();
  if (index >= events.size()) return;
  const BattleEvent& cast = events[index];
  if (cast.t != EventType::cast || cast.is_ult || cast.echo || cast.synergy) return;
  if (cast.side < 0 || cast.side >= static_cast<int>(engine.sides.size())) return;
  const BattleSide& side = engine.sides[static_cast<std::size_t>(cast.side)];
  // Casts by units other than the side's hero get no record.
  if (!side.hero_unit || side.hero_unit->uid != cast.uid) return;
  const BattleCard* card = card_of(side, cast);
  if (!card) return;

  CastTally& tally = cast_tally();
  tally.reset();
  for (std::size_t i = index + 1; i < events.size() && !ends_window(events[i], cast, engine); ++i)
    count_event(tally, events[i], cast, *card, engine);
  SummaryLine line(record.effect);
  write_parts(line, tally, *card);
  line.finish();
  tally.reset();  // the keys point into this batch
  record.id.assign(card->id);
  record.uid = cast.uid;
  record.name.assign(card->name);
  record.side = cast.side;
  record.passive = card->type == "passive";
  record.stamp = cast.time;
  record.school.assign(card->school);
}

const SkillPainting* SkillUse::picture(std::string_view id) const {
  const auto it = _pictures.find(id);
  return it == _pictures.end() ? nullptr : it->second;
}

void SkillUse::take(const SkillUseRecord& item) {
  if (item.empty()) return;
  if (!_info.empty() && _info.uid == item.uid) {
    // These rules bind just records of the same unit; another unit's record replaces the card at
    // once. With an active 0.5 s old on show, a later active is dropped, not queued; at 0.8 s it
    // would be shown. An equal stamp passes, and an active replaces a passive at any age.
    if (item.passive && _age < DURATION) return;
    if (!item.passive && !_info.passive && _age < HOLD && _info.stamp != item.stamp) return;
  }
  _info = item;
  _age = 0.0;
  _write_caption();
  _tint = Color::from_html(GameDatabase::school_light(item.school)).value_or(Color::white());
  _make_border();
  // Hiding all paintings first leaves exactly one visible, whichever was shown before.
  for (auto& [id, painting] : _pictures) painting->set_visible(false);
  _picture_for(item.id).set_visible(true);
  request_redraw();
}

SkillPainting& SkillUse::_picture_for(std::string_view id) {
  const std::size_t known = _pictures.size();
  SkillPainting& painting = SkillPainting::kept_for(*this, _pictures, id);
  // A grown map means the painting is new and has no place yet. The rectangle leaves 2 px of the
  // tinted field from `draw` on each side.
  if (_pictures.size() != known) painting.set_rect(Rect2(8, 6, 70, 48));  // made just now
  return painting;
}

void SkillUse::prepare(const BattleSide& side) {
  constexpr std::size_t KEY_ROOM = 48;
  constexpr std::size_t NAME_ROOM = 128;
  constexpr std::size_t EFFECT_ROOM = 384;
  std::size_t longest_name = NAME_ROOM;
  for (const auto* cards : {&side.actives, &side.triggers})
    for (const BattleCard& card : *cards) {
      // The same database test as in `card_of`, so a card that can be described has its painting
      // ready.
      if (GameDatabase::has_skill(card.id)) _picture_for(card.id);
      longest_name = std::max(longest_name, card.name.size());
    }
  // The shown record, its caption and the border get their room here: a
  // cast shown later only writes over it.
  _info.id.reserve(KEY_ROOM);
  _info.name.reserve(longest_name);
  _info.effect.reserve(EFFECT_ROOM);
  _info.school.reserve(KEY_ROOM);
  _subtitle.reserve(NAME_ROOM);
  _caption.reserve(longest_name + NAME_ROOM);
  _make_border();
}

void SkillUse::keep_describe_room(const BattleEngine& engine) {
  CastTally& tally = cast_tally();
  tally.targets.reserve(VelkorHud::struck_room(engine));
  // A cast's keys are statuses it lays and stats it buffs, each once.
  tally.keys.reserve(STATUS.size() + BUFF.size());
}

void SkillUse::cache_texts(const BattleSide& side) {
  VelkorHud::cache_label_sizes("Сейчас", NOW_PX);
  VelkorHud::cache_label_words(EFFECT_WORDS, EFFECT_PX);
  VelkorHud::cache_label_digits(EFFECT_PX);
  for (const auto* cards : {&side.actives, &side.triggers}) {
    for (const BattleCard& card : *cards) {
      VelkorHud::cache_label_sizes(card.name, CAPTION_PX);
      for (const ActionRecord& action : card.actions) {
        VelkorHud::cache_label_words(label_of(effect_key(action)), EFFECT_PX);
        if (action.type == "summon") VelkorHud::cache_label_words(SUMMON_WORDS, EFFECT_PX);
      }
    }
  }
}

void SkillUse::ready_pictures(Canvas& canvas) {
  for (auto& [id, painting] : _pictures) canvas.prepare_item(*painting);
}

void SkillUse::advance(double delta) {
  if (_info.empty()) return;
  _age += delta;
  if (_age >= DURATION) clear();
}

// Paintings, border and subtitle stay for the next record.
void SkillUse::clear() {
  _info.clear();
  _age = 0.0;
  set_visible(false);
}

void SkillUse::present(Rect2 box, bool reduced, std::string_view who) {
  set_position(Vec2(std::round(box.position.x), std::round(box.position.y)));
  set_size(box.size);
  // The fade runs from 1.57 s to 1.85 s. Reduced mode keeps the card opaque until `advance` clears
  // it.
  const double alpha = reduced ? 1.0 : 1.0 - Ink::smoothstep(DURATION - FADE, DURATION, _age);
  set_modulate(Color(1, 1, 1, static_cast<float>(alpha)));
  // Moving and fading need no redraw; a changed subtitle does, as it is part of the drawn caption.
  if (who != _subtitle) {
    _subtitle.assign(who);
    _write_caption();
    request_redraw();
  }
  set_visible(true);
}

void SkillUse::_make_border() {
  if (!_border) _border = UiKit::style_no_pad(CARD_FILL, Ink::at_alpha(UiKit::GOLD_2, 0.82), 10, 1);
}

// Written when the record or the subtitle changes, over the last caption.
void SkillUse::_write_caption() {
  _caption.clear();
  if (!_subtitle.empty()) _caption.append(_subtitle).append(VelkorHud::SEPARATOR);
  _caption.append(_info.name);
}

void SkillUse::draw(Canvas& canvas) {
  if (_info.empty()) return;
  const double w = size().x;
  if (_border) _border->draw(canvas, Rect2(Vec2(), size()));
  canvas.draw_rect(Rect2(6, 4, 74, 52), _tint);
  // Text starts at 90 and ends 10 px before the right edge. Without a subtitle the caption gives
  // up 80 px to the tag: at width 400 it has 90 to 310, and the tag 320 to 390.
  const double field = w - 100.0;
  if (_subtitle.empty())
    VelkorHud::label(canvas, "Сейчас", Vec2(w - 80.0, 24.0), 70.0, NOW_PX, UiKit::GOLD, HAlign::right);
  VelkorHud::label(canvas, _caption, Vec2(90, 25), _subtitle.empty() ? field - 80.0 : field, CAPTION_PX,
                   UiKit::GOLD_2, HAlign::left);
  // The summary's words depend on what the cast did: drawn word by word.
  VelkorHud::label_by_words(canvas, _info.effect, Vec2(90, 49), field, EFFECT_PX, _tint, HAlign::left);
}

}  // namespace velkor
