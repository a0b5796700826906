/*
 * Finds which of a hero's cards goes off next and paints it, with a ribbon of recent casts beside
 * it. capture_into() boils the battle side down to a NextSkillState; present() takes that state in
 * only when it differs from the kept one, then refreshes the ribbon, and draw() paints from the
 * kept fields. The paintings are nodes of their own, so their visibility, place and fading are set
 * outside draw(). prepare() makes the paintings that ready_pictures() lays out, so it has to run
 * first.
 */
#include "arena/next_skill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdio>
#include <span>

#include "arena/kept_box.h"
#include "arena/velkor_hud.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"
#include "battle/battle_event.h"
#include "battle/battle_side.h"
#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/flat_box.h"
#include "engine/scene_tree.h"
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
constexpr double EPSILON = 0.000001;
constexpr Color CARD_FILL = Color::hex(0x101527f5);
constexpr Color RIBBON_FILL = Color::hex(0x4b3219ff);
constexpr double CARD_HEIGHT = 60.0;
constexpr int GOLD_TICKS = 20;  // one second or less left reads in gold
// The skill's name on the card: its size, and the card's width it leaves.
constexpr int NAME_PX = 22;
// Names start at x 88, so they end at w - 99, 6 short of the dividing line at w - 93.
constexpr double NAME_SPARE = 187.0;
// The heading's words and size; the time left's sizes (ready, counting).
constexpr std::string_view NEXT_WORD = "Далее";
constexpr std::string_view WAITING_WORD = "Ждёт места";
constexpr std::string_view FREEZE_WORD = "Заморозка";
constexpr std::string_view STUN_WORD = "Оглушение";
constexpr int HEADING_PX = 18;
constexpr int READY_PX = 21;
constexpr int LEFT_PX = 25;
// The mark of a card that waits for a free slot: the slots' count, and the
// word of the lord it waits to call, each in its field.
constexpr std::string_view SLOTS_FULL = "4/4";
constexpr double SLOTS_FULL_WIDTH = 38.0;
constexpr int SLOTS_FULL_PX = 19;
constexpr std::string_view LORD_WORD = "Владыка";
constexpr double LORD_WIDTH = 86.0;
constexpr int LORD_PX = 18;

// The ribbon's width for `count` casts, and the size of each one's painting.
double ribbon_width(std::size_t count) { return std::min(156.0, 12.0 + 62.0 * static_cast<double>(count)); }
// One or two casts give ribbons 74 and 136 wide with paintings 58 wide. From three on the ribbon
// stays at 156 and the paintings shrink: 44 for three, 32 for four. `count` is a divisor, so it
// must be at least 1.
Vec2 ribbon_art_size(std::size_t count) {
  return Vec2((ribbon_width(count) - 12.0) / static_cast<double>(count) - 4.0, 38.0);
}

// Compares ids in order and ignores ages, so a cast that merely grows older does not cause a new
// layout. Lists of different lengths are unequal.
bool same_keys(std::span<const NextSkill::RibbonId> ids, std::span<const NextSkill::RibbonCast> casts) {
  return std::equal(ids.begin(), ids.end(), casts.begin(), casts.end(),
                    [](const NextSkill::RibbonId& id, const NextSkill::RibbonCast& cast) { return id == cast.id; });
}
}  // namespace

NextSkill::NextSkill() {
  set_mouse_filter(MouseFilter::ignore);
}

NextSkill::~NextSkill() = default;

int NextSkill::ticks(double seconds) {
  // With 20 steps to a second, 0.12 s is 2.4 steps and counts as 3. Negative times count as 0.
  return std::max(0, static_cast<int>(std::ceil(seconds / BattleEngine::TICK - EPSILON)));
}

NextSkillState NextSkill::capture(const BattleSide& side) {
  NextSkillState state;
  capture_into(state, side);
  return state;
}

// Looks for the shortest wait among the active cards, then lets the current ritual displace the
// winner, and falls back on a held-back lich only when neither gave a card.
void NextSkill::capture_into(NextSkillState& state, const BattleSide& side) {
  // Written over the caller's record, whose strings keep their room.
  state.waiting = false;
  state.id.clear();
  state.ticks = 0;
  state.ritual = false;
  state.charge = 0;
  state.control.clear();
  const BattleUnit* hero = side.hero_unit;
  // The record is already reset here, so the caller gets an empty state and not the last frame's
  // card.
  if (!hero || !hero->alive || side.actives.empty()) return;
  const double control = std::max(0.0, hero->control_remaining);
  // A uid of 0 marks a free slot. The first slot is left out of the test, so the list must hold at
  // least one entry.
  const bool slots_full =
      std::all_of(side.summon_slots.begin() + 1, side.summon_slots.end(), [](int uid) { return uid != 0; });

  int chosen = -1;
  for (std::size_t i = 0; i < side.actives.size(); ++i) {
    const BattleCard& card = side.actives[i];
    // Such a card can still be shown through the ritual list below, which does not test this flag.
    if (card.mana_trigger) continue;
    // A card with no timer entry counts as ready.
    const double timer = i < side.active_timers.size() ? side.active_timers[i] : 0.0;
    // A ready lich with no free slot only raises the flag and leaves the place to another card.
    // While its timer still runs it competes like the rest.
    if (card.id == LICH && timer <= 0.0 && slots_full) {
      state.waiting = true;
      continue;
    }
    // The longer of the two decides, not their sum: 0.5 s of control over a 0.3 s timer makes 10
    // steps.
    const int wait = ticks(std::max(control, timer));
    // On equal waits the earlier card stays, unless the later one is the side's opening priority.
    // `chosen` means nothing until an id is set, hence the first test.
    const bool better = state.id.empty() || wait < chosen || (wait == chosen && card.id == side.opening_priority);
    if (!better) continue;
    state.id = card.id;
    chosen = wait;
  }
  if (!side.rituals.empty()) {
    // -1 stands for a ritual still short of 100 charge; it is carried into `ticks`, where
    // remaining() and draw() read it as "show the percentage".
    const int wait = side.spell_charge >= 100.0 ? ticks(std::max(control, side.spell_lock)) : -1;
    const int count = static_cast<int>(side.rituals.size());
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: a cursor of -1 over 3 rituals gives 2.
    const std::size_t at = side.rituals[static_cast<std::size_t>(((side.ritual_cursor % count) + count) % count)];
    // A charged ritual must be strictly sooner to win, so a tie keeps the ordinary card. One still
    // charging is shown only when no ordinary card was found, and then it also goes before a
    // waiting lich.
    if (at < side.actives.size() && (state.id.empty() || (wait >= 0 && wait < chosen))) {
      state.id = side.actives[at].id;
      state.ritual = true;
      chosen = wait;
    }
  }
  // Nothing else can go off, so the lich itself is shown, with 0 steps left.
  if (state.id.empty() && state.waiting) {
    state.id.assign(LICH);
    chosen = 0;
  }
  if (state.id.empty()) {
    state.waiting = false;
    return;
  }
  state.ticks = chosen;
  // Rounded down so that a charge of 99.6 reads 99% and not 100% while the ritual still cannot go
  // off.
  state.charge = static_cast<int>(std::floor(side.spell_charge));
  if (control > 0.0) state.control = hero->control_type;
}

// Matches by skill name and school together and returns the first hit. The result views the id
// held by that card, so copy it before `side.actives` changes.
std::string_view NextSkill::cast_id(const BattleSide& side, const BattleEvent& event) {
  if (event.is_ult || event.synergy || event.echo) return {};
  if (!side.hero_unit || event.uid != side.hero_unit->uid) return {};
  for (const BattleCard& card : side.actives)
    if (card.name == event.skill_name && card.school == event.school) return card.id;
  return {};
}

std::string NextSkill::remaining(const NextSkillState& state) {
  char text[32];
  // Tested before the step count: a waiting lich has 0 steps and would otherwise read as ready.
  if (state.waiting && state.id == LICH) return "4/4";
  if (state.ticks < 0) {
    std::snprintf(text, sizeof text, "%d%%", state.charge);
    return text;
  }
  if (state.ticks == 0) return "Готово";
  // 25 steps of 0.05 s are 12.5 tenths, rounded up to 13 and written "1,3 с". Rounding up also
  // keeps a single step from reading as zero.
  const int tenths = static_cast<int>(std::ceil(state.ticks * BattleEngine::TICK * 10.0 - EPSILON));
  std::snprintf(text, sizeof text, "%d,%d с", tenths / 10, tenths % 10);
  return text;
}

const SkillPainting* NextSkill::picture(std::string_view id) const {
  const auto it = _pictures.find(id);
  return it == _pictures.end() ? nullptr : it->second;
}

const SkillPainting* NextSkill::ribbon_picture(std::string_view id) const {
  const auto it = _ribbon_pictures.find(id);
  return it == _ribbon_pictures.end() ? nullptr : it->second;
}

void NextSkill::prepare(const BattleSide& side) {
  constexpr std::size_t ID_ROOM = 48;
  constexpr std::size_t NAME_ROOM = 96;
  constexpr std::size_t TEXT_ROOM = 512;
  std::size_t longest_id = ID_ROOM;
  for (const BattleCard& card : side.actives) {
    // Two paintings for each card, because the same skill can be on the card and in the ribbon at
    // once, with a different rectangle in each.
    SkillPainting::kept_for(*this, _pictures, card.id);
    SkillPainting::kept_for(*this, _ribbon_pictures, card.id);
    longest_id = std::max(longest_id, card.id.size());
  }
  // The card's record, the ribbon's lists and the border get their room
  // here: the frames that show them only write over it.
  _info.id.reserve(longest_id);
  _info.control.reserve(ID_ROOM);
  _owner.reserve(NAME_ROOM);
  _ribbon_casts.reserve(side.actives.size() + 1);
  _ribbon_ids.reserve(side.actives.size() + 1);
  // The box is missing only if take() has not run yet, so the accent here is provisional.
  // `_has_accent` stays false, which makes the first take() recolour the box.
  if (!_border) _border = UiKit::style_no_pad(CARD_FILL, Ink::at_alpha(_accent, 0.68), 11, 1);
  // The card's drawing: a few labels (room for the longest names), its
  // frame and ribbon. Over sixty full builds' duels run to their ends it
  // came to at most 11 commands, 300 points, 288 colours, 1,068 shape
  // indices, 91 text bytes in 7 pieces, 20 pictures, 6 fonts, and triangles
  // of 412 vertices and 1,332 indices in 26 runs; kept with half again to
  // spare.
  if (tree() != nullptr && tree()->painter() != nullptr) {
    // Halves are rounded up, as 11 commands become 17. Text is the exception, with a flat 512
    // bytes.
    constexpr engine::SceneTree::Painter::ItemRoom CARD_ROOM{.commands = 17,
                                                             .points = 450,
                                                             .colors = 432,
                                                             .shape_indices = 1602,
                                                             .text_bytes = TEXT_ROOM,
                                                             .text_pieces = 11,
                                                             .textures = 30,
                                                             .fonts = 9,
                                                             .vertices = 618,
                                                             .indices = 1998,
                                                             .runs = 39};
    tree()->painter()->keep_item_room(*this, CARD_ROOM);
  }
}

// Goes through texts that draw() and draw_heading() ask for, at their widths and sizes. A change
// to a word, width or size there has to be repeated here.
void NextSkill::ready_names(const BattleSide& side, double width) {
  // The heading, plain or held back by a control, at every size it may fit.
  const auto whole = [](std::string_view text, int px) {
    VelkorHud::cache_label(text, std::numeric_limits<double>::max(), px);
  };
  std::string heading;
  for (const std::string_view word : {NEXT_WORD, VelkorHud::RITUAL_WORD, WAITING_WORD}) {
    whole(word, HEADING_PX);
    // The same joining as draw_heading() does for a card without an owner: word, separator,
    // control.
    for (const std::string_view control : {FREEZE_WORD, STUN_WORD}) {
      heading.assign(word).append(VelkorHud::SEPARATOR).append(control);
      VelkorHud::cache_label_sizes(heading, HEADING_PX);
    }
  }
  // The time left: ready, a ritual's charge, seconds.
  NextSkillState sample;
  // A fresh state has 0 steps and is not waiting, so this is the ready text.
  whole(remaining(sample), READY_PX);
  // -1 gives "0%" and 1 gives a time in seconds; with the digits below they cover the characters
  // of any percentage or countdown.
  for (const int ticks : {-1, 1}) {
    sample.ticks = ticks;
    whole(remaining(sample), LEFT_PX);
  }
  whole("0123456789", LEFT_PX);
  // A card that waits for a free slot.
  VelkorHud::cache_label(SLOTS_FULL, SLOTS_FULL_WIDTH, SLOTS_FULL_PX);
  VelkorHud::cache_label(LORD_WORD, LORD_WIDTH, LORD_PX);
  for (const BattleCard& card : side.actives) {
    if (GameDatabase::has_skill(card.id))
      VelkorHud::cache_label(GameDatabase::skill(card.id).name, width - NAME_SPARE, NAME_PX);
  }
}

void NextSkill::ready_pictures(Canvas& canvas) {
  for (auto& [id, painting] : _pictures) {
    painting->set_rect(ART);
    canvas.prepare_item(*painting);
  }
  // A lone cast's painting is the ribbon's largest.
  for (auto& [id, painting] : _ribbon_pictures) {
    // Only the size matters here; update_ribbon() sets the place when the cast is shown.
    painting->set_size(ribbon_art_size(1));
    canvas.prepare_item(*painting);
  }
}

void NextSkill::take(const NextSkillState& state, Color accent, std::string_view who) {
  _info = state;
  _owner.assign(who);
  // The flag is needed for the first call, when the given accent could happen to equal the default
  // one.
  if (!_has_accent || accent != _accent) {
    _accent = accent;
    _has_accent = true;
    // Recoloured, not made again: the edge fades with the card.
    if (_border)
      _border->set_border_color(Ink::at_alpha(accent, 0.68));
    else
      _border = UiKit::style_no_pad(CARD_FILL, Ink::at_alpha(accent, 0.68), 11, 1);
  }
  // Only a change of card shows or hides a painting: the card is taken
  // every frame.
  SkillPainting* shown = state.id.empty() ? nullptr : &SkillPainting::kept_for(*this, _pictures, state.id);
  // Runs after the shown painting was fetched, so that one made just now is in the map too.
  for (auto& [id, painting] : _pictures) {
    const bool visible = painting == shown;
    if (painting->is_visible() != visible) painting->set_visible(visible);
  }
  if (shown) shown->set_rect(ART);
  request_redraw();
  // present() takes the state again whenever the card is hidden, so a card hidden from outside
  // comes back even with unchanged contents.
  set_visible(true);
}

void NextSkill::present(const NextSkillState& state, Color accent, std::string_view who,
                        const CastGlows& casts, bool left, bool reduced, bool raised,
                        std::string_view left_out) {
  if (!is_visible() || !(state == _info) || who != _owner || !_has_accent || accent != _accent)
    take(state, accent, who);
  // The casts the ribbon shows, gathered into a list that keeps its room.
  _ribbon_casts.clear();
  // The list holds views of the keys in `casts`, so its entries are good only during this call.
  for (const auto& [id, age] : casts) {
    if (id != left_out && age < GLOW_TIME) _ribbon_casts.push_back({id, age});
  }
  // The second test gives one more update after the last glow ends, which hides the paintings and
  // empties the ribbon.
  if (!_ribbon_casts.empty() || !_ribbon_ids.empty()) update_ribbon(left, reduced, raised);
}

// Works in two parts: the layout is redone only when the ids or the height change, while the
// fading is worked out on each call.
void NextSkill::update_ribbon(bool left, bool reduced, bool raised) {
  const std::span<const RibbonCast> casts = _ribbon_casts;
  const double y = raised ? -68.0 : 0.0;
  if (!same_keys(_ribbon_ids, casts) || y != _ribbon_y) {
    // Assigned in place, so that the kept ids keep their room.
    _ribbon_ids.resize(casts.size());
    for (std::size_t i = 0; i < casts.size(); ++i) _ribbon_ids[i].assign(casts[i].id);
    _ribbon_y = y;
    request_redraw();
    // Hides the paintings whose casts have left; when no ids remain, that is all of them.
    for (auto& [id, painting] : _ribbon_pictures)
      painting->set_visible(std::find(_ribbon_ids.begin(), _ribbon_ids.end(), id) != _ribbon_ids.end());
    // Must return before the sizes are worked out, since ribbon_art_size() divides by the count.
    if (_ribbon_ids.empty()) {
      _ribbon = {};
      _ribbon_alpha = 0.0;
      return;
    }
    const double width = ribbon_width(_ribbon_ids.size());
    // A gap of 7 on either side: a lone cast's ribbon runs from -81 to -7 on the left, or starts 7
    // past the card's right edge.
    _ribbon = Rect2(left ? -width - 7.0 : size().x + 7.0, y, width, CARD_HEIGHT);
    const Vec2 art_size = ribbon_art_size(_ribbon_ids.size());
    for (std::size_t i = 0; i < _ribbon_ids.size(); ++i) {
      SkillPainting& art = SkillPainting::kept_for(*this, _ribbon_pictures, _ribbon_ids[i]);
      // Margins come out at 8 on both ends: two casts sit at 8 and 70, and the second ends at 128
      // of 136.
      art.set_rect(Rect2(_ribbon.position.x + 8.0 + (art_size.x + 4.0) * static_cast<double>(i),
                         _ribbon.position.y + 4.0, art_size.x, art_size.y));
      // Needed for a painting made just now, which the hiding loop above did not see.
      art.set_visible(true);
    }
  }
  double brightest = 0.0;
  for (const auto& [id, age] : casts) {
    // Full strength up to 0.4 s, half at 0.54 s, gone at GLOW_TIME. With `reduced` there is no
    // fade: the cast stays opaque until present() drops it.
    const double alpha = reduced ? 1.0 : 1.0 - Ink::smoothstep(0.4, GLOW_TIME, age);
    if (const auto art = _ribbon_pictures.find(id); art != _ribbon_pictures.end())
      art->second->set_modulate(Color(1, 1, 1, static_cast<float>(alpha)));
    // The ribbon's box follows its brightest cast, so it does not fade while a fresher one is
    // still clear.
    brightest = std::max(brightest, alpha);
  }
  if (brightest != _ribbon_alpha) {
    _ribbon_alpha = brightest;
    request_redraw();
  }
}

void NextSkill::draw(Canvas& canvas) {
  if (_info.empty()) return;
  const double w = size().x;
  const SkillRecord& skill = GameDatabase::skill(_info.id);
  const Color tint = Color::from_html(GameDatabase::school_light(skill.school)).value_or(Color::white());
  // A waiting lich is either the card shown, or a small mark on the heading of another card that
  // can go off sooner.
  const bool only_waiting = _info.waiting && _info.id == LICH;
  const bool mark = _info.waiting && !only_waiting;

  if (_border) _border->draw(canvas, Rect2(Vec2(), size()));
  canvas.draw_rect(ART.grow(2.0), Ink::darkened(tint, 0.2));
  draw_heading(canvas, only_waiting, mark);

  if (_info.waiting) {
    const Vec2 p = only_waiting ? Vec2(w - 76.0, 30.0) : Vec2(w - 149.0, 16.0);
    // In this order the outline crosses itself in the middle and makes an hourglass; going round
    // the corners would give a plain box.
    const std::array<Vec2, 4> glass = {p + Vec2(-6, -8), p + Vec2(6, -8), p + Vec2(-6, 8), p + Vec2(6, 8)};
    canvas.draw_polyline(glass, UiKit::GOLD_2, 2.0, true, true);
    if (mark)
      VelkorHud::label(canvas, SLOTS_FULL, p + Vec2(9, 7), SLOTS_FULL_WIDTH, SLOTS_FULL_PX, UiKit::GOLD_2);
  }
  VelkorHud::label(canvas, skill.name, Vec2(88, 48), w - NAME_SPARE, NAME_PX, UiKit::TEXT, HAlign::left);
  canvas.draw_line(Vec2(w - 93.0, 12.0), Vec2(w - 93.0, 48.0), Ink::at_alpha(_accent, 0.38), 1.5);

  const std::string left = remaining(_info);
  // The negative case has to come first, since -1 would also pass the gold test.
  const Color ink = _info.ticks < 0 ? VelkorHud::RITUAL
                    : _info.ticks <= GOLD_TICKS ? UiKit::GOLD_2
                                                : UiKit::TEXT;
  const int px = _info.ticks == 0 ? READY_PX : LEFT_PX;
  // The slot count gets a narrower field, starting at w - 67, to leave room for the hourglass
  // centred at w - 76.
  if (only_waiting)
    VelkorHud::label(canvas, left, Vec2(w - 67.0, 39.0), 61.0, px, ink);
  else
    VelkorHud::label(canvas, left, Vec2(w - 90.0, 39.0), 86.0, px, ink);
  draw_ribbon(canvas);
}

void NextSkill::draw_heading(Canvas& canvas, bool only_waiting, bool mark) const {
  const double w = size().x;
  std::string_view word = _info.ritual ? VelkorHud::RITUAL_WORD : NEXT_WORD;
  Color ink = _info.ritual ? VelkorHud::RITUAL : _accent;
  if (only_waiting) {
    word = WAITING_WORD;
    ink = UiKit::GOLD_2;
  }
  // Put together in one buffer that keeps its room: drawn every frame.
  thread_local std::string heading;
  heading.clear();
  // With an owner, a control takes the place of the word: owner and control. Without one, the word
  // stays in front of the control.
  if (!_owner.empty()) heading.append(_owner).append(VelkorHud::SEPARATOR);
  if (!_info.control.empty()) {
    // Any control type other than "freeze" reads as a stun.
    const bool freeze = _info.control == "freeze";
    if (_owner.empty()) heading.append(word).append(VelkorHud::SEPARATOR);
    heading.append(freeze ? FREEZE_WORD : STUN_WORD);
    ink = freeze ? VelkorHud::WARD : UiKit::GOLD_2;
  } else {
    heading.append(word);
  }

  const double line = w - 187.0;
  // The lord's word needs a plain heading and a card at least 397 wide.
  const bool spell = mark && _owner.empty() && _info.control.empty() && line >= 210.0;
  if (spell)
    VelkorHud::label(canvas, LORD_WORD, Vec2(w - 247.0, 23.0), LORD_WIDTH, LORD_PX, UiKit::GOLD_2,
                     HAlign::right);
  // With the mark, the heading ends at w - 156, just short of the hourglass's edge at w - 155. The
  // lord's word takes 90 more: on a card 400 wide the heading has 66 instead of 156.
  const double width = spell ? line - 147.0 : mark ? line - 57.0 : line;
  VelkorHud::label(canvas, heading, Vec2(88, 23), width, 18, ink, HAlign::left);
}

void NextSkill::draw_ribbon(Canvas& canvas) const {
  if (_ribbon_ids.empty()) return;
  // One box serves every card on the thread, so its colours must be set again before each drawing.
  thread_local KeptBox box(8, 2);
  box.colored(Ink::at_alpha(RIBBON_FILL, _ribbon_alpha), Ink::at_alpha(UiKit::GOLD_2, _ribbon_alpha))
      .draw(canvas, _ribbon);
  VelkorHud::label(canvas, "Сейчас", Vec2(_ribbon.position.x, _ribbon.position.y + 55.0), _ribbon.size.x, 16,
                   Ink::at_alpha(UiKit::GOLD_2, _ribbon_alpha));
}

}  // namespace velkor
