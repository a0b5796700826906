/*
 * Assembles the shop once it has both a session and a scene tree, switches between its two views
 * and routes player commands. Assembly records `_base_children` last, and later code compares the
 * live child count with it to recognise an open overlay. `_action` hands most commands to `_send`:
 * online the path ends there, offline the session method runs, followed by a redraw, a toast and,
 * on success, `shop_changed`. The plans file, the question form and the widget builders support
 * these paths.
 */
#include "shop/shop_screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/data_folder.h"
#include "base/settings_file.h"
#include "base/user_args.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"
#include "kit/audio_fx.h"
#include "kit/velkor_backdrop.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/legendary_glow.h"
#include "shop/purchase_trail.h"
#include "shop/quick_buys.h"
#include "shop/quick_hover.h"
#include "shop/shop_portrait.h"
#include "shop/shop_services.h"
#include "shop/ports/guide_port.h"
#include "shop/ports/hero_speech_port.h"
#include "shop/ports/round_card_port.h"
#include "shop/ports/fork_panel_port.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::Vec2;

namespace {

constexpr std::string_view PLANS_FILE = "velkor_plans.cfg";
constexpr std::size_t MAX_PLANNED = 9;
constexpr int TREE_TRAIL_Z = 12;
constexpr double TOAST_MIN_WIDTH = 620.0;
constexpr double TOAST_HEIGHT = 48.0;
constexpr int TOAST_FONT = 19;
// The three phases run one after another, 0.15 + 1.7 + 0.35 = 2.2 in all, before the panel is
// hidden.
constexpr double TOAST_IN = 0.15;
constexpr double TOAST_HOLD = 1.7;
constexpr double TOAST_OUT = 0.35;

// A whole number and nothing else; "abc", "1.5", "2x" and "" are not.
std::optional<int> whole_number(std::string_view text) {
  int parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  // For "2x" the parser yields 2 but stops at the "x", so comparing `stop` with `end` is what
  // rejects it. A number too large for an int sets `error`; "-1" is accepted.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return parsed;
}

}  // namespace

ShopScreen::ShopScreen() : Control("ShopScreen") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // Created here rather than during assembly, because later code uses `_notes` without a null
  // check.
  _notes = std::make_unique<QuickHover>();
  _quick = std::make_unique<QuickBuys>();
  set_process_unhandled_input(true);
  set_process_input(true);
}

// Defined here because the header only forward-declares the types held by `unique_ptr`, and
// deleting them needs their full definitions.
ShopScreen::~ShopScreen() = default;

void ShopScreen::setup(GameSession& p_session) {
  session = &p_session;
  // `setup` and `on_enter_tree` both try to assemble, so either may come first. Only the session's
  // address is kept, so the session must outlive its use here.
  if (is_inside_tree() && !_built) _build_screen();
}

void ShopScreen::on_enter_tree() {
  Control::on_enter_tree();
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  if (session != nullptr && !_built) _build_screen();
}

// `_built` is already true while assembly adds its own children; the test on `_base_children`,
// still 0 then, keeps those from counting as covers.
void ShopScreen::on_child_added(engine::Node& /*child*/) {
  // Anything added over the assembled screen covers the hero's line.
  if (_built && _base_children > 0) _dismiss_speech();
}

int64_t ShopScreen::_now_ms() const {
  return tree() != nullptr ? tree()->clock().ticks_msec() : Clock::machine().ticks_msec();
}

// Holds only if every permanent child is added before `_base_children` is taken. One added later
// would make the shop look covered for as long as it stayed.
bool ShopScreen::_overlay_open() const { return _built && child_count() > _base_children; }

void ShopScreen::_build_screen() {
  if (_built || session == nullptr) return;
  // Set before the first child is added, so a nested call returns at once; `_set_compact` below
  // also does nothing without it.
  _built = true;
  AudioFX::play_music("shop");

  auto backdrop = std::make_unique<VelkorBackdrop>();
  backdrop->configure("shop", UiKit::GOLD);
  backdrop->set_name("Backdrop");
  add_child(std::move(backdrop));

  _build_top_bar();
  _build_side();
  _build_cards();
  _build_actions();

  // The snapshot must fall between the full layout's builders and the large-card view. Whatever is
  // added after it, such as the toast, is not hidden by the view switch through this list.
  _full_nodes.clear();
  for (int i = 0; i < child_count(); ++i) {
    if (auto* item = engine::CanvasItem::cast(child(i))) _full_nodes.emplace_back(item);
  }

  _simple = add_child(std::make_unique<LargeCards>());
  _simple->setup(*this);
  _legend_glow = add_child(std::make_unique<LegendaryGlow>());
  _build_toast();

  auto host = std::make_unique<Control>("TavernSpeech");
  host->set_mouse_filter(MouseFilter::ignore);
  host->set_rect(engine::Rect2(Vec2(32, 12), Vec2(401, 80)));
  _speech_host = add_child(std::move(host));
  // Not built for a player with a team, which is why `_set_compact` tests the reference before
  // using it.
  if (!session->get_player().has_team()) _build_rival_status();

  // Both callbacks read the locks and the child count when they are called, so they follow the
  // screen's current state.
  _notes->setup(
      *this, session->blocked_schools, false,
      [this] { return child_count() == _base_children && !_pending_server; },
      [this](engine::Control& parent, const std::string& id, int slot, int w) -> engine::Control* {
        if (_ready_lock || _pending_server || !_show_hints) return nullptr;
        const auto& plate = ShopServices::get().forecast_plate;
        if (!plate) {
          ShopServices::missing("StatForecastPort");
          return nullptr;
        }
        return plate(parent, *session, id, slot, w);
      });

  auto trail = std::make_unique<PurchaseTrail>();
  trail->set_z_index(TREE_TRAIL_Z);
  _purchase_trail = add_child(std::move(trail));

  // Must stay after the last permanent child and before anything that can open an overlay.
  _base_children = child_count();
  // No refresh is asked for here, since `_refresh_all` on the next line does the first redraw.
  _set_compact(!UserArgs::has("--legacy-shop"), false);
  _refresh_all();
  // Deferred so that a draft opens over the finished screen, after this call has returned.
  call_deferred([this] { _maybe_show_relic_draft(); });
}

void ShopScreen::_dismiss_speech() {
  if (_speech_host == nullptr) return;
  if (const auto& speech = ShopServices::get().hero_speech) {
    speech->dismiss(*_speech_host);
  } else if (Node* line = _speech_host->find_child(HeroSpeechPort::TAG, false)) {
    line->queue_free();
  }
}

// `refresh` matters only when the large-card view is turned on. Switching to the full layout
// resets the forge pages and empties the other view, but leaves the redraw to the caller.
void ShopScreen::_set_compact(bool enabled, bool refresh) {
  if (!_built) return;
  _notes->reset();
  _simple->set_visible(enabled);
  for (auto& node : _full_nodes) {
    if (auto* item = node.get()) item->set_visible(!enabled);
  }
  _dismiss_speech();
  _speech_host->set_rect(enabled ? engine::Rect2(Vec2(1377, 951), Vec2(439, 66))
                                 : engine::Rect2(Vec2(32, 12), Vec2(401, 80)));
  if (Button* rival = _rival_status.get()) {
    const bool speaking = _speech_host->find_child(HeroSpeechPort::TAG, false) != nullptr;
    rival->set_visible(!enabled && !speaking);
  }
  _toast_panel->set_position(enabled ? Vec2(650, 1025) : Vec2(650, 31));
  if (enabled) {
    if (refresh) _simple->refresh();
    return;
  }
  _show_seals = false;
  _tempering = false;
  session->set_named("shop_forge_tab", "shop");
  _seal_from_full = false;
  _simple->controls.clear();
  UiKit::clear_children(*_simple);
}

bool ShopScreen::_send(std::string_view action, const Value& value) {
  if (!_online()) return false;
  // A pending answer blocks every verb, "ready" included. The ready lock lets "ready" through, so
  // the player can still withdraw it. `_pending_server` is not set here.
  if (_pending_server) {
    _show_toast("Ждём ответ сервера", false);
  } else if (_ready_lock && action != "ready") {
    _show_toast("Сначала снимите готовность", false);
  } else {
    online_action(std::string(action), value);
  }
  return true;
}

// True only in the large-card view. The support choices sit inside that view, where the overlay
// count does not see them, so they are looked up by name.
bool ShopScreen::_shop_open() const {
  return _built && _simple->is_visible() && !_ready_lock && !_show_seals && !session->needs_relic_draft() &&
         !_overlay_open() && _simple->find_child("SupportChoices", false) == nullptr && is_visible_in_tree();
}

void ShopScreen::_action(const std::string& op, const std::string& value) {
  if (session == nullptr) return;
  if (op == "buy") {
    // A value that is not a whole number buys nothing (never slot 0).
    if (const auto slot = whole_number(value)) _on_buy(*slot);
    return;
  }
  // Recorded before `_send`, because online the function returns there. Choosing the recipe that
  // is already active stores an empty target.
  if (op == "recipe" && !_pending_server && !_ready_lock) {
    const TournamentSeat& player = session->get_player();
    const std::string active = GameDatabase::active_recipe(player.build, player.recipe.value_or(""));
    _switch_target = value != active ? value : std::string();
  }
  if (_send(op, value)) return;

  CommandResult result;
  if (op == "order") {
    result = session->set_order(value);
  } else if (op == "sell") {
    result = session->sell_skill(value);
  } else if (op == "recipe") {
    result = session->set_recipe(value);
  } else if (op == "first_move") {
    result = session->set_first_move(value);
  } else if (op == "first_ritual") {
    result = session->set_first_ritual(value);
  } else if (op == "tactic") {
    result = session->set_tactic(value);
  } else {
    // An unknown verb leaves before the redraw and the toast.
    return;
  }
  if (op == "sell" && result.ok) {
    if (const auto& round_card = ShopServices::get().round_card) {
      round_card->remember(*session, result.skill_id.value_or(""));
    } else {
      ShopServices::missing("RoundCardPort");
    }
    // The slot follows the first colon: "abc:3" gives 3, while "abc" and "abc:x" both give -1.
    const auto colon = value.find(':');
    const auto slot = colon == std::string::npos ? std::nullopt : whole_number(std::string_view(value).substr(colon + 1));
    confirmed_card(result, slot.value_or(-1));
  }
  // A refused command is redrawn and its message shown too, but it does not emit `shop_changed`.
  _refresh_all();
  _show_toast(result.message.value_or(""), result.ok);
  if (!result.ok) return;
  shop_changed.emit();
  if (op == "order" || op == "tactic") AudioFX::play_sfx("purchase", -6.0);
}

// Without a guide form the question is not shown and `callback` is dropped without running. A
// shown form is an extra child, so it counts as an open overlay.
void ShopScreen::_ask(std::string_view question, std::string_view confirm, std::function<void()> callback) {
  const auto& make = ShopServices::get().make_guide;
  std::unique_ptr<GuidePort> guide = make ? make() : nullptr;
  if (!guide) {
    ShopServices::missing("GuidePort");
    return;
  }
  guide->set_z_index(GUIDE_Z);
  GuidePort* shown = add_child(std::move(guide));
  shown->confirm(question, confirm, std::move(callback));
}

void ShopScreen::_load_plan() {
  SettingsFile plans;
  plans.load(DataFolder::file(PLANS_FILE));
  _show_hints = as_bool(plans.get("guide", "hints", true), true);
  _pin = as_string(plans.get("plan", "target", ""), "");
  const std::vector<std::string> combos = GameDatabase::recipe_ids();
  // A target that is no longer a known recipe is treated as no target.
  if (std::find(combos.begin(), combos.end(), _pin) == combos.end()) _pin.clear();
  _planned.clear();
  const Value cards = plans.get("plan", "cards", make_array());
  if (!cards.is_array()) return;
  for (const Value& card : cards) {
    // The limit counts accepted cards only. Unknown ids, repeats and non-strings take no place, so
    // A, A, B yields A and B.
    if (_planned.size() >= MAX_PLANNED) break;
    if (!card.is_string()) continue;
    const std::string id = card.get<std::string>();
    if (!GameDatabase::has_skill(id) || std::find(_planned.begin(), _planned.end(), id) != _planned.end()) continue;
    _planned.push_back(id);
  }
}

double ShopScreen::_toast_text_width(std::string_view text) const {
  const auto font = _toast_label->theme_font();
  // Without a font the width is 0, and the toast falls back to its minimum width.
  return font ? font->width(text, TOAST_FONT) : 0.0;
}

void ShopScreen::_show_toast(std::string_view text_value, bool success) {
  if (text_value.empty() || !_built) return;
  // While the fork sheet is open, a failure is reported on that sheet instead of in the toast.
  if (!success && _fork_open()) {
    if (ForkPanelPort* fork = _fork.get()) fork->reject(text_value);
    return;
  }
  _toast_label->set_text(std::string(text_value));
  if (_simple->is_visible()) {
    // A text 700 wide gives a panel of 732 at x = 594, centred on 960. A text 500 wide is raised
    // to the minimum 620, at x = 650. The y set by `_set_compact` is kept.
    const double width = std::max(TOAST_MIN_WIDTH, _toast_text_width(text_value) + 32.0);
    _toast_panel->set_size(Vec2(width, TOAST_HEIGHT));
    _toast_panel->set_position(Vec2(std::round(960.0 - width / 2.0), _toast_panel->position().y));
    _toast_label->set_outline(1, engine::Color(0, 0, 0, 1));
  } else {
    _toast_panel->set_size(Vec2(TOAST_MIN_WIDTH, TOAST_HEIGHT));
    _toast_panel->set_position(Vec2(650, _toast_panel->position().y));
    _toast_label->set_outline(0, engine::Color(0, 0, 0, 0));
  }
  _toast_label->set_font_color(success ? UiKit::GOLD_2 : UiKit::RED);
  // Without this, the earlier toast's fade and final hide would cut the new one short.
  if (_toast_tween) _toast_tween->stop();
  // Made transparent before it is shown, so the fade starts from nothing.
  _toast_panel->set_modulate(engine::Color(1, 1, 1, 0));
  _toast_panel->show();
  engine::PanelContainer* panel = _toast_panel;
  _toast_tween = _toast_panel->create_tween();
  _toast_tween->tween_property(*panel, &Control::modulate, &Control::set_modulate, engine::Color(1, 1, 1, 1), TOAST_IN);
  _toast_tween->tween_interval(TOAST_HOLD);
  _toast_tween->tween_property(*panel, &Control::modulate, &Control::set_modulate, engine::Color(1, 1, 1, 0),
                               TOAST_OUT);
  _toast_tween->tween_callback(*panel, [panel] { panel->hide(); });
}

// The screen takes ownership. Used after assembly, this would make the control count as an
// overlay.
void ShopScreen::_place(std::unique_ptr<Control> c, double x, double y, double w, double h) {
  c->set_rect(engine::Rect2(Vec2(x, y), Vec2(w, h)));
  add_child(std::move(c));
}

// `box` owns the button; the returned pointer is only for later updates.
Button* ShopScreen::_command(Control& box, std::string_view title, std::function<void()> action, engine::Color tint,
                             int height) {
  auto button = UiKit::quiet_button(title, tint, height, 20);
  button->set_v_size_flags(engine::SizeFlags::shrink_center);
  button->pressed.connect(*this, std::move(action));
  return box.add_child(std::move(button));
}

// `opacity` affects the fill alone; the border and shadow keep their own alpha.
std::unique_ptr<engine::PanelContainer> ShopScreen::_tavern_panel(int pad, double opacity) {
  auto box = UiKit::style(engine::Color::hex(0x231716ff).with_alpha(static_cast<float>(opacity)),
                          engine::Color::hex(0xd99e58ff).with_alpha(0.59f), 13, 1, pad);
  box->set_border_width(engine::Side::bottom, 3);
  UiKit::with_shadow(box, engine::Color::hex(0x160e0bff).with_alpha(0.48f), 9);
  auto panel = std::make_unique<engine::PanelContainer>();
  panel->set_style_box_override("panel", std::move(box));
  return panel;
}

}  // namespace velkor
