// The next-skill and skill-use cards over the hero panels.
#include <cmath>

#include "arena/arena_view.h"
#include "arena/next_skill.h"
#include "arena/skill_use.h"
#include "battle/battle_engine.h"
#include "engine/canvas.h"
#include "engine/scene_tree.h"

namespace velkor {

namespace {
// Measured down from the panel's position, so the next-skill card moves with the hero panel.
constexpr double CARD_DROP = 184.0;  // below the panel's top
constexpr double CARD_HEIGHT = 60.0;
constexpr double USE_WIDTH = 392.0;
constexpr double USE_GAP = 9.0;
constexpr double USE_TOP = 32.0;  // the use card's place over a side drawer
// An inspected item counts as an open hint only from this age on; a shorter look doesn't hide the
// use card.
constexpr double HINT_DELAY = 0.3;

// Returns 0 for a missing engine or hero. The callers read 0 as no unit and skip the state lookup.
int side_hero_uid(const BattleEngine* engine, int side) {
  const BattleUnit* hero = engine ? engine->get_side_hero(side) : nullptr;
  return hero ? hero->uid : 0;
}

// The whole box must fit; touching an edge still counts as inside.
bool inside(const engine::Rect2& box, engine::Vec2 view) {
  return box.position.x >= 0.0 && box.position.y >= 0.0 && box.end().x <= view.x && box.end().y <= view.y;
}
}  // namespace

// Places the cards of a two-sided fight and does nothing for any other number of sides. With
// viewer_side 1, side 1 is the own side; with a negative viewer_side, side 0 takes that part.
void ArenaView::_sync_next_cards() {
  if (!engine || engine->sides.size() != 2) return;
  for (int side = 0; side < 2; ++side) {
    const bool own = side == viewer_side || (viewer_side < 0 && side == 0);
    const Rect2 panel = _hero_panel_rect(side);
    const Rect2 box(panel.position.x, panel.position.y + CARD_DROP, panel.size.x, CARD_HEIGHT);
    // Must run before _present_card, which reads whether the use card is visible to choose its own
    // form.
    if (own) _present_use(side, box);
    _present_card(side, side, box, own ? VelkorHud::ALLY : VelkorHud::ENEMY);
  }
}

void ArenaView::_present_use(int side, Rect2 forecast, std::string_view who) {
  if (!_skill_use || _skill_use->info().empty()) return;
  const int uid = side_hero_uid(engine, side);
  const BattleUnit* unit = uid ? _state(uid) : nullptr;
  // The record is cleared when it belongs to another unit or its hero is out. The later exits only
  // hide the card, because there the obstacle is a matter of room.
  if (_skill_use->info().uid != uid || _ending || !unit || !unit->alive || _down.contains(uid)) {
    _skill_use->clear();
    return;
  }
  const bool team = !who.empty();
  const auto shown = _visible_state.find(uid);
  // With a forecast to show, the use card moves beside it; without one it takes the forecast's
  // place and size.
  const bool has_next = shown != _visible_state.end() && !shown->second.next_skill.empty();
  Rect2 box = forecast;
  if (has_next) {
    box.size.x = USE_WIDTH;
    // A forecast starting at x 500 puts the card at 500 − 392 − 9 = 99. Side 1 of a duel mirrors
    // this to the right.
    box.position.x = (team || side == 0) ? forecast.position.x - USE_WIDTH - USE_GAP : forecast.end().x + USE_GAP;
    if (!team && drawer_covers_skills) {
      const bool hint_open = _inspected >= 0 && _inspect_age >= HINT_DELAY;
      if (ultimates.contains(side) || hint_open) {
        _skill_use->set_visible(false);
        return;
      }
      // The two places are symmetrical: in a view 1920 wide, side 0 spans 460 to 852 and side 1
      // spans 1068 to 1460. The step 608 is 1000 − USE_WIDTH, so the two must change together.
      box.position = Vec2(size().x / 2.0 - 500.0 + 608.0 * side, USE_TOP);
    }
  }
  if (!inside(box, size())) {
    _skill_use->set_visible(false);
    return;
  }
  // The name goes along only when this card stands in for the forecast; otherwise it is left off
  // here.
  _skill_use->present(box, _reduced, has_next ? std::string_view() : who);
}

// slot names the card and side finds the hero. The card is built on first need and hidden, not
// removed, whenever there is nothing to show.
void ArenaView::_present_card(int slot, int side, Rect2 box, Color edge, std::string_view who) {
  const int uid = side_hero_uid(engine, side);
  const BattleUnit* unit = uid ? _state(uid) : nullptr;
  const auto shown = _visible_state.find(uid);
  // An empty state for the reference to bind to, so that no copy is made for a hero without an
  // entry.
  static const NextSkillState nothing;
  const NextSkillState& info = shown != _visible_state.end() ? shown->second.next_skill : nothing;
  const auto existing = _skill_cards.find(slot);
  if (_ending || !unit || !unit->alive || _down.contains(uid) || info.empty() || box.end().y > size().y) {
    if (existing != _skill_cards.end()) existing->second->set_visible(false);
    return;
  }
  NextSkill* card = existing != _skill_cards.end() ? existing->second : &_make_next_card(slot, side, who);
  // One bit per slot, so slot 3 uses 8. Slots outside 0 to 31 get no bit and are never raised, as
  // a shift by 32 or more is undefined.
  const uint32_t bit = slot >= 0 && slot < 32 ? 1u << slot : 0u;
  if (bit && !(_raised_cards & bit)) {
    _raised_cards |= bit;
    // Moved to the end of the children once per card, not on every frame.
    move_child(*card, child_count() - 1);
  }
  // Rounded to whole units, while the size is passed on as it is.
  card->set_position(Vec2(std::round(box.position.x), std::round(box.position.y)));
  card->set_size(box.size);

  static const NextSkill::CastGlows none;
  const auto recent_it = _skill_casts.find(uid);
  const NextSkill::CastGlows& recent = recent_it != _skill_casts.end() ? recent_it->second : none;
  const bool expanded = _skill_use && _skill_use->is_visible() && _skill_use->info().uid == uid;
  const bool caption = !who.empty();
  // The expanded use card already shows its own skill: the ribbon leaves it out.
  const std::string_view left_out = expanded ? std::string_view(_skill_use->info().id) : std::string_view();
  card->present(info, edge, who, recent, slot == 0 && !caption, _reduced, expanded && !caption, left_out);
}

// Overwrites the slot's pointer without looking for an earlier card, so callers should come here
// only for an empty slot.
NextSkill& ArenaView::_make_next_card(int slot, int side, std::string_view who) {
  NextSkill* card = add_new<NextSkill>();
  if (side >= 0 && side < static_cast<int>(engine->sides.size()))
    card->prepare(engine->sides[static_cast<std::size_t>(side)]);
  if (!who.empty()) card->set_z_index(2);
  _skill_cards[slot] = card;
  return *card;
}

// Builds both cards hidden before they are needed, and clears the raised mask so that each one is
// brought to the front again when first shown.
void ArenaView::_make_cards() {
  _raised_cards = 0;
  if (!engine || engine->sides.size() != 2) return;
  for (int side = 0; side < 2; ++side) {
    _make_next_card(side, side, "").set_visible(false);
    // Every card's glow, over: a cast then lights its kept entry.
    const BattleSide& record = engine->sides[static_cast<std::size_t>(side)];
    NextSkill::ready_names(record, _hero_panel_rect(side).size.x);
    if (!record.hero_unit) continue;
    NextSkill::CastGlows& glows = _skill_casts[record.hero_unit->uid];
    // try_emplace leaves a glow that is already recorded untouched.
    for (const BattleCard& card : record.actives) glows.try_emplace(card.id, NextSkill::GLOW_TIME);
  }
  if (!_skill_use) _skill_use = add_child(std::make_unique<SkillUse>());
  const int watched = _watched_side();
  if (watched >= 0 && watched < 2) _skill_use->prepare(engine->sides[static_cast<std::size_t>(watched)]);
  // Set before the attempt: without a canvas _ready_pictures returns early and the flag stays up,
  // marking the work as still due.
  _pictures_unready = true;
  _ready_pictures();
}

void ArenaView::_ready_pictures() {
  auto* canvas = tree() ? engine::Canvas::behind(tree()->painter()) : nullptr;
  if (!canvas) return;
  _pictures_unready = false;
  for (auto& [slot, card] : _skill_cards) card->ready_pictures(*canvas);
  if (_skill_use) _skill_use->ready_pictures(*canvas);
}

// Makes the card itself if _make_cards has not, since that one stops early unless there are two
// sides.
void ArenaView::_show_skill_use(const SkillUseRecord& record) {
  if (!_skill_use) _skill_use = add_child(std::make_unique<SkillUse>());
  if (!_skill_use_raised) {
    _skill_use_raised = true;
    move_child(*_skill_use, child_count() - 1);
  }
  _skill_use->take(record);
}

}  // namespace velkor
