/*
 * Shows and sounds what the session has already confirmed: purchases, coins spent, new levels,
 * combos and the hero's lines. It changes no gold or build; it compares the current state with a
 * remembered one, _prior_spend for spending and a record stored in the session for combos. The
 * first look at a new hero only sets that baseline, so what is already there is not announced as
 * news.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "catalog/game_database.h"
#include "engine/easing.h"
#include "engine/label.h"
#include "engine/tween.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/large_cards.h"
#include "shop/ports/hero_speech_port.h"
#include "shop/purchase_trail.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/sheet_sources.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

constexpr std::string_view CUES = "tavern_cues";
constexpr double RECEIPT_SLIDE = 0.42;
constexpr double RECEIPT_FADE = 0.25;
constexpr double LEVEL_GLOW = 0.65;
constexpr int RECEIPT_Z = 9;
constexpr Vec2 RECEIPT_AT = {1200, 185};
constexpr double RECEIPT_DROP_Y = 217;

// Hero and round tell whether two records can be compared; the remaining fields are the amounts
// that are compared.
Value spend_record(const GameSession& game, const Participant& p) {
  Value record = make_dict();
  record["hero"] = p.hero_id;
  record["round"] = game.round;
  record["gold"] = p.gold;
  record["level"] = p.level;
  record["deals"] = p.shop_deals.value_or(0);
  record["stars"] = GameSession::build_stars(p);
  return record;
}

}  // namespace

void ShopScreen::confirmed_card(const CommandResult& reply, int slot) {
  if (!reply.ok || !_built || session == nullptr || _simple == nullptr || !_simple->is_visible()) return;
  const std::string id = reply.skill_id.value_or("");
  const TournamentSeat& player = session->get_player();
  // The card must really be in the build, so a reply that arrives ahead of the state it describes
  // starts no animation.
  if (id.empty() || !GameSession::find_build_entry(player, id)) return;
  // A negative slot means the card did not come from an offer, so there is no click time to renew.
  if (slot >= 0) _buy_at[slot] = _now_ms();
  // The run's first purchase from an offer also flies its star.
  if (_purchase_trail != nullptr) _purchase_trail->play(id, slot, player.shop_deals == 1 && slot >= 0);
}

std::string ShopScreen::card_notice(const CommandResult& reply) const {
  const std::string message = reply.message.value_or("");
  if (!reply.ok || !reply.temper || _fork_open() || session == nullptr) return message;
  const TournamentSeat& player = session->get_player();
  const auto owned = GameSession::find_build_entry(player, reply.skill_id.value_or(""));
  // The extra text is added only when the build already shows the temper level from the reply.
  // Requiring at least 1 also keeps the subtraction below from going under zero.
  if (!owned || owned->temper != *reply.temper || *reply.temper < 1) return message;
  BuildEntry entry = *owned;
  const SheetSources* sources = SheetSources::get();
  if (sources == nullptr) {
    ShopServices::missing("SheetSources");
    return message;
  }
  // Works on a copy set back one step, so the gain describes the temper just made: a reply of 2 is
  // measured from 1. The session's own entry stays as it is.
  entry.temper -= 1;
  const auto gain = sources->temper_gain(player, session->active_schools, entry);
  if (!gain) return message;
  return message + "   ·   " + gain->label + "  " + gain->numbers;
}

void ShopScreen::_confirm_spending(const Participant& p) {
  const Value before = _prior_spend;
  // The new record is stored before any early return, so the same spending is never reported by
  // two calls.
  _prior_spend = spend_record(*session, p);
  // A different hero or round makes the amounts incomparable. The call then only keeps the new
  // baseline and forgets the click times of the old offers.
  if (before.empty() || get_string(before, "hero", "") != p.hero_id ||
      get_int(before, "round", -1) != session->round) {
    _buy_at.clear();
    return;
  }
  // Only the net drop counts: going from 300 to 260 coins shows 40, while equal or higher gold
  // shows nothing.
  const int64_t cost = get_int(before, "gold", 0) - p.gold;
  if (cost <= 0) return;
  const bool level_rose = p.level > get_int(before, "level", 0);
  const int64_t stars = GameSession::build_stars(p);
  const bool stars_changed = stars != get_int(before, "stars", 0);
  // The level sound takes the place of the coin sound, so the two never play together. Spending
  // that raises neither level, deals nor stars gets only the receipt.
  if (level_rose) {
    AudioFX::play_sfx("level", -5.0);
  } else if (p.shop_deals.value_or(0) > get_int(before, "deals", 0) || stars > get_int(before, "stars", 0)) {
    AudioFX::play_sfx("coin_jingle", -5.5);
  }
  if (_simple == nullptr || !_simple->is_visible()) return;

  // An earlier receipt may still be fading at the same spot, so it is removed before the new one
  // appears.
  if (engine::Label* old = _receipt.get()) old->queue_free();
  auto label = UiKit::label("−" + GameSession::coins(cost), 33, UiKit::GOLD_2, engine::HAlign::center);
  label->set_name("Spent");
  label->set_v_align(engine::VAlign::center);
  label->set_outline(10, Color::hex(0x160d0aff));
  label->set_mouse_filter(Control::MouseFilter::ignore);
  label->set_z_index(RECEIPT_Z);
  label->set_rect(engine::Rect2(RECEIPT_AT, Vec2(200, 48)));
  engine::Label* receipt = _simple->add_child(std::move(label));
  _receipt = engine::NodeRef<engine::Label>(receipt);
  auto tween = receipt->create_tween();
  // With reduced effects the label waits in place for as long as the slide would take, so the fade
  // still begins after 0.42 seconds.
  if (AudioFX::reduced_effects()) {
    tween->tween_interval(RECEIPT_SLIDE);
  } else {
    tween->tween_property(*receipt, &Control::position, &Control::set_position, Vec2(RECEIPT_AT.x, RECEIPT_DROP_Y),
                          RECEIPT_SLIDE)
        .set_trans(engine::Transition::quad)
        .set_ease(engine::Ease::out);
  }
  tween->tween_property(*receipt, &Control::modulate, &Control::set_modulate, Color(1, 1, 1, 0), RECEIPT_FADE);
  tween->tween_callback(*receipt, [receipt] { receipt->queue_free(); });

  // The glow follows any change in stars, a drop included, while the sound above needs a rise.
  if (!level_rose && !stars_changed) return;
  if (auto* level = dynamic_cast<Control*>(_simple->find_child("Level", true))) {
    // A tint above 1 brightens the button through its modulate.
    level->set_modulate(Color(1.7f, 1.55f, 1.14f, 1.0f));
    auto glow = level->create_tween();
    glow->tween_property(*level, &Control::modulate, &Control::set_modulate, Color::white(), LEVEL_GLOW);
  }
}

void ShopScreen::_refresh_tavern_cues(const Participant& player, const std::string& current) {
  Value state = session->named(CUES, Value());
  // The stored record belongs to one seed and one hero. If either differs, it is started afresh.
  const bool initial = !state.is_object() || get_int(state, "seed", -1) != session->rng.seed() ||
                       get_string(state, "hero", "") != player.hero_id;
  if (initial) {
    state = make_dict();
    state["seed"] = session->rng.seed();
    state["hero"] = player.hero_id;
    state["seen"] = make_array();
    // The opening line is meant for an untouched start, so a run resumed with cards or a higher
    // level does not get it.
    if (session->round == 1 && player.build.empty() && player.level == 1) {
      call_deferred([this] { _tavern_line("pick"); });
    }
  }
  // A reference into the local state; new combos reach the session only through set_named below.
  Value& seen = state["seen"];
  if (!seen.is_array()) seen = make_array();
  const std::size_t count = seen.size();
  // Combos are added and never taken out, so one that is lost and regained makes no second accent.
  for (const std::string& combo : GameDatabase::available_recipes(player.build)) {
    if (std::find(seen.begin(), seen.end(), Value(combo)) == seen.end()) seen.push_back(combo);
  }
  const bool grew = seen.size() > count;
  session->set_named(CUES, state);
  if (!initial && grew) {
    _combo_accent("combo_ready");
    // Only the first combo in the record gets a spoken line; later ones get just the accent.
    if (count == 0) call_deferred([this] { _tavern_line("combo"); });
  }
  if (!_switch_target.empty()) {
    // The accent waits until the requested combo is the current one. If it is not and no reply is
    // awaited, the request is dropped, so it cannot sound later by chance.
    if (_switch_target == current) {
      _combo_accent("combo_switch");
      _switch_target.clear();
    } else if (!_pending_server) {
      _switch_target.clear();
    }
  }
}

void ShopScreen::_tavern_line(std::string_view event) {
  // Calls may arrive deferred, when the screen has already left the tree or is being deleted, so
  // everything is checked again here.
  if (!is_inside_tree() || is_queued_for_deletion() || session == nullptr || _speech_host == nullptr) return;
  // Children beyond the base ones are things opened over the shop. If one is still alive the hero
  // stays silent.
  for (int i = _base_children; i < child_count(); ++i) {
    if (!child(i)->is_queued_for_deletion()) return;
  }
  const auto& speech = ShopServices::get().hero_speech;
  if (!speech) {
    ShopServices::missing("HeroSpeechPort");
    return;
  }
  constexpr int64_t WRAP = int64_t{1} << 31;
  // In C++ the remainder of a negative number is negative, so the divisor is added and the
  // remainder taken again: a seed of -5 becomes 2147483643.
  const int64_t seed = ((session->rng.seed() % WRAP) + WRAP) % WRAP;
  const int variant = static_cast<int>(seed + session->round);
  speech->show_line(*_speech_host, session->get_player(), event, variant,
                    engine::Rect2(Vec2(), _speech_host->size()));
}

void ShopScreen::_combo_accent(std::string_view event) { AudioFX::play_accent(event); }

}  // namespace velkor
