/*
 * Lets a player choose which team-mate to support: it builds the option buttons, sends the choice
 * or a request for help, and draws a short-lived thread between portraits for each link.
 * _build_support fills _ally_buttons, and _refresh_support then reads the session to set ticks,
 * colours and locks, so the buttons have to exist before it can style them. A press only sends a
 * message; the look changes when a later refresh reads new session data. The id AUTO, -1, stands
 * for leaving the choice to the hero.
 */
#include <memory>
#include <string>

#include "battle/team_sim.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/margin_container.h"
#include "engine/panel_container.h"
#include "kit/audio_fx.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "shop/large_cards.h"
#include "shop/shop_screen.h"
#include "shop/tavern_marks.h"
#include "shop/team_keys.h"

namespace velkor {

using engine::BoxContainer;
using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Vec2;

namespace {

constexpr int64_t AUTO = -1;
// How long a new link's thread stays, in milliseconds: 1900 gives 1.9 seconds.
constexpr int64_t THREAD_MS = 1900;
constexpr std::string_view AUTO_HINT =
    "Герой сам выберет союзника с учётом здоровья, щитов и контроля.\nПосле применения помощь восстанавливается 7 с.";

bool away(const Participant& seat) { return seat.eliminated || TeamKeys::disconnected(seat); }

// The round is part of the key, so the same pair counts as a new link in the next round: giver 3
// helping 5 in round 4 is "4/3/5".
std::string link_key(int round, int64_t giver, int64_t target) {
  return std::to_string(round) + "/" + std::to_string(giver) + "/" + std::to_string(target);
}

std::unique_ptr<engine::PanelContainer> round_mark(std::string_view name, Vec2 size, Color fill, Color edge,
                                                   int radius, std::string_view text, int px) {
  auto mark = std::make_unique<engine::PanelContainer>();
  mark->set_name(std::string(name));
  mark->set_style_box_override("panel", UiKit::style_no_pad(fill, edge, radius, 1));
  mark->set_custom_minimum_size(size);
  mark->set_size(size);
  mark->set_mouse_filter(Control::MouseFilter::ignore);
  auto glyph = UiKit::label(text, px, UiKit::INK, engine::HAlign::center);
  glyph->set_v_align(engine::VAlign::center);
  glyph->set_shadow(Color::transparent(), Vec2());
  glyph->set_mouse_filter(Control::MouseFilter::ignore);
  mark->add_child(std::move(glyph));
  return mark;
}

}  // namespace

bool ShopScreen::_requests_enabled(const Participant& p) const {
  return session != nullptr && session->online && TeamKeys::team(p).has_value() && TeamKeys::has_support_request(p) &&
         !TeamKeys::training(p);
}

// Maps each giver's id to the one team-mate they aim at. With player 3 aiming at 5 and team-mate 5
// left on AUTO, the result is {3: 5}. Without a session or a team it is empty.
std::map<int64_t, int64_t> ShopScreen::_support_assignments(const Participant& p) const {
  std::map<int64_t, int64_t> links;
  const auto team = TeamKeys::team(p);
  if (session == nullptr || !team) return links;
  const bool requests = _requests_enabled(p);
  for (const TournamentSeat& seat : session->participants) {
    if (TeamKeys::team(seat) != team || away(seat)) continue;
    int64_t target = AUTO;
    // The player's own choice comes from support; team-mates count only through support_intent,
    // and only while requests are enabled.
    if (seat.id == p.id) {
      target = TeamKeys::support(p);
    } else if (requests) {
      target = TeamKeys::support_intent(seat);
    } else {
      continue;
    }
    if (target < 0 || target == seat.id) continue;
    const TournamentSeat& aimed = session->get_participant(target);
    // get_participant returns a reference and cannot answer null, so the id is compared to confirm
    // that the wanted seat was found.
    if (aimed.id != target || TeamKeys::team(aimed) != team || away(aimed)) continue;
    links[seat.id] = target;
  }
  return links;
}

void ShopScreen::_on_support(int64_t pid) {
  if (session == nullptr || !TeamKeys::team(session->get_player())) return;
  _send("support", Value(pid));
}

// Sends the wanted new state, not a bare toggle, so two presses before the seat's record changes
// both send the same value.
void ShopScreen::_on_support_request() {
  if (session == nullptr) return;
  const TournamentSeat& player = session->get_player();
  if (!_requests_enabled(player) || player.eliminated) return;
  _send("support_request", Value(!TeamKeys::support_request(player)));
}

std::unique_ptr<engine::PanelContainer> ShopScreen::_support_badge() {
  auto mark = round_mark("SupportMark", Vec2(24, 24), Color::hex(0x88ffceff), Color::hex(0x173125ff), 15, "✓", 17);
  mark->hide();
  return mark;
}

std::unique_ptr<engine::PanelContainer> ShopScreen::_request_badge(bool answered) {
  return round_mark("HelpRequest", Vec2(25, 25), answered ? UiKit::GREEN : UiKit::GOLD, Color::hex(0x381f13ff), 13,
                    "!", 19);
}

// Gives each link one lifetime across rebuilds of the portraits. A link first seen at 10000 ms is
// stored with end time 11900; a call at 11000 adds a thread for the remaining 0.9 s, and a call at
// 12000 adds none. Each call adds new children, so a repeat on the same portraits would lay a
// second thread over the first. The session must be set when links is not empty.
void ShopScreen::_confirm_support(const std::map<int64_t, Control*>& portraits,
                                  const std::map<int64_t, int64_t>& links) {
  const int64_t now = _now_ms();
  std::map<std::string, int64_t, std::less<>> kept;
  for (const auto& [giver, target] : links) {
    const std::string key = link_key(session->round, giver, target);
    const auto known = _support_links.find(key);
    const int64_t until = known != _support_links.end() ? known->second : now + THREAD_MS;
    // An expired link stays in kept, or the next call would take it for new and show its thread
    // again.
    kept[key] = until;
    if (until <= now) continue;
    const auto from = portraits.find(giver);
    const auto to = portraits.find(target);
    if (from == portraits.end() || to == portraits.end() || from->second == nullptr || to->second == nullptr) continue;
    // The thread becomes a child of the giver's portrait, where SupportThread::path looks for its
    // start.
    from->second->add_child(
        std::make_unique<TavernMarks::SupportThread>(*to->second, static_cast<double>(until - now) / 1000.0));
  }
  // Links absent from this call are forgotten, so a choice dropped now and picked again later in
  // the round gets a fresh thread.
  _support_links = std::move(kept);
}

// Needs a non-null session. A hero without a bond still gets the heading and options, with empty
// bond texts.
void ShopScreen::_build_support(BoxContainer& box) {
  const TournamentSeat& player = session->get_player();
  const TeamBond* bond = TeamSim::bond(player.hero_id);
  auto head = UiKit::hbox(8);
  head->add_child(UiKit::label("Кому помочь", 21, UiKit::GOLD_2));
  head->add_child(UiKit::hsep_spacer());
  head->add_child(UiKit::label(bond != nullptr ? bond->name : "", 19, UiKit::GREEN));
  box.add_child(std::move(head));
  auto effect = UiKit::label(bond != nullptr ? bond->text : "", 19, UiKit::TEXT, engine::HAlign::center, true);
  effect->set_name("BondEffect");
  box.add_child(std::move(effect));

  auto options = UiKit::hbox(9);
  options->set_name("SupportOptions");
  BoxContainer* row = box.add_child(std::move(options));
  _support_option(*row, AUTO, "Авто", AUTO_HINT);
  const auto team = TeamKeys::team(player);
  for (const TournamentSeat& seat : session->participants) {
    if (seat.id == player.id || TeamKeys::team(seat) != team) continue;
    const std::string name = PlayerProfile::display_name(seat);
    _support_option(*row, seat.id, name,
                    name + "   •   " + seat.hero_name + "\nПосле падения помощь перейдёт другому союзнику.");
  }
}

// Builds one option and registers it in _ally_buttons under pid. _refresh_support finds the
// AllyHelp label and the initially hidden Chosen tick by name, so renaming them here would stop
// their updates without an error.
void ShopScreen::_support_option(BoxContainer& options, int64_t pid, std::string_view caption, std::string_view hint) {
  auto button = UiKit::quiet_button("", UiKit::BLUE, 72, 19);
  button->set_name(pid == AUTO ? "SupportAuto" : "Support" + std::to_string(pid));
  button->set_tooltip_text(std::string(hint));
  const TournamentSeat& seat = session->get_participant(pid);
  button->set_accessible_name(pid == AUTO ? std::string(caption) : std::string(caption) + " · " + seat.hero_name);
  if (pid == AUTO) {
    button->set_custom_minimum_size(Vec2(115, 72));
  } else {
    button->set_h_size_flags(engine::SizeFlags::expand_fill);
  }
  button->set_meta("pid", Value(pid));
  button->pressed.connect(*this, [this, pid] { _on_support(pid); });

  auto inside = UiKit::hbox(8);
  inside->set_alignment(BoxContainer::Alignment::center);
  // The content lies over the button, so it has to let the mouse through for presses to reach the
  // button.
  inside->set_mouse_filter(Control::MouseFilter::ignore);
  if (pid == AUTO) {
    inside->add_child(UiKit::label(caption, 20, UiKit::TEXT));
  } else {
    auto icon = std::make_unique<HeroIcon>();
    icon->configure(seat.hero_id, 54, true);
    icon->set_mouse_filter(Control::MouseFilter::ignore);
    inside->add_child(std::move(icon));
    auto column = UiKit::vbox(2);
    column->set_alignment(BoxContainer::Alignment::center);
    column->set_h_size_flags(engine::SizeFlags::expand_fill);
    column->set_mouse_filter(Control::MouseFilter::ignore);
    auto name = UiKit::label(caption, 20, UiKit::TEXT);
    name->set_name("AllyName");
    name->set_clip_text(true);
    name->set_ellipsis(true);
    ProfileLabel::fit_label(*name, std::make_shared<const Value>(seat.to_value()), "", false);
    column->add_child(std::move(name));
    auto help = UiKit::label(seat.hero_name, 17, UiKit::MUTED);
    help->set_name("AllyHelp");
    help->set_clip_text(true);
    help->set_ellipsis(true);
    column->add_child(std::move(help));
    inside->add_child(std::move(column));
  }
  auto chosen = _support_badge();
  chosen->set_name("Chosen");
  chosen->set_v_size_flags(engine::SizeFlags::shrink_center);
  inside->add_child(std::move(chosen));
  auto margin = UiKit::margin(std::move(inside), 8, 0, 8, 0);
  margin->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  margin->set_mouse_filter(Control::MouseFilter::ignore);
  button->add_child(std::move(margin));
  _ally_buttons[pid] = options.add_child(std::move(button));
}

void ShopScreen::_refresh_support() {
  if (session == nullptr) return;
  const TournamentSeat& player = session->get_player();
  int64_t selected = TeamKeys::support(player);
  if (Button* request = _request_button.get()) {
    request->set_disabled(_ready_lock || _pending_server || player.eliminated);
  }
  _refresh_coach(player);
  const auto chosen_option = _ally_buttons.find(selected);
  // If the chosen ally has no button or is eliminated, the display falls back to AUTO. Only this
  // local value changes; nothing is sent.
  if (selected != AUTO &&
      (chosen_option == _ally_buttons.end() || session->get_participant(selected).eliminated)) {
    selected = AUTO;
  }
  for (auto& [pid, mark] : _support_marks) {
    Control* tick = mark.get();
    if (tick == nullptr) continue;
    const auto* portrait = tick->parent();
    const bool doubled = portrait != nullptr && portrait->find_child("DoubleAid", false) != nullptr;
    tick->set_visible(pid == selected && !doubled);
  }
  const bool requests = _requests_enabled(player);
  for (auto& [pid, ref] : _ally_buttons) {
    Button* option = ref.get();
    if (option == nullptr) continue;
    const TournamentSeat& seat = session->get_participant(pid);
    const bool chosen = pid == selected;
    const bool out = pid != AUTO && seat.eliminated;
    const bool disabled = _ready_lock || _pending_server || out;
    option->set_disabled(disabled);
    // An eliminated ally is faintest at 0.42. A locked option dims to 0.8 unless it is the chosen
    // one, which stays at full strength so the choice remains readable during a lock.
    const float alpha = out ? 0.42f : (disabled && !chosen ? 0.8f : 1.0f);
    option->set_modulate(Color(1, 1, 1, alpha));

    if (auto* help = dynamic_cast<Label*>(option->find_child("AllyHelp", true))) {
      const bool asks = requests && !out && !TeamKeys::disconnected(seat) && TeamKeys::support_request(seat);
      help->set_text(asks ? "Помоги!" : seat.hero_name);
      help->set_font_color(asks ? (chosen ? UiKit::GREEN : UiKit::GOLD) : UiKit::MUTED);
    }
    // The styles are rebuilt only when the chosen state changes. On the first pass the meta is not
    // yet a boolean, so the styling runs. Whatever must be updated on every refresh belongs above
    // this continue.
    const Value was = option->get_meta("chosen");
    if (was.is_boolean() && was.get<bool>() == chosen) continue;
    option->set_meta("chosen", Value(chosen));
    if (Node* tick = option->find_child("Chosen", true)) {
      if (auto* control = dynamic_cast<Control*>(tick)) control->set_visible(chosen);
    }
    const Color fill = chosen ? Color::hex(0x154237ff) : Color::hex(0x211d27ff);
    const Color edge = chosen ? UiKit::GREEN : Color::hex(0x8c6844ff);
    const auto normal = UiKit::style(fill, edge, 10, 2, 6);
    option->set_style_box_override("normal", normal);
    option->set_style_box_override("disabled", UiKit::style(fill, edge, 10, 2, 6));
    option->set_style_box_override("hover",
                                   UiKit::style(UiKit::lightened(fill, 0.09), chosen ? UiKit::GREEN : UiKit::GOLD, 10, 2, 6));
  }
}

}  // namespace velkor
