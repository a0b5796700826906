/*
 * Finds two facts about the running game and draws them as small buttons or badges. encounter
 * takes the report of the last meeting, checks its sides against the current seats and picks the
 * enemy who healed the most; healing turns that record into a button. aid groups the help links by
 * target, and aid_button and badge draw the result. The finders return an empty record when
 * nothing qualifies. No state is kept here, and the press handlers hold their own copies of the
 * values they need.
 */
#include "shop/rematch_marks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/team_sim.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/texture_rect.h"
#include "facts/result_facts.h"
#include "kit/asset_loader.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "shop/shop_text.h"
#include "shop/team_keys.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

constexpr std::string_view JOIN = "   ·   ";
constexpr std::string_view SEAL_TITLE = "«Затмение»";
constexpr Color AMOUNT_INK = Color::hex(0xffe3cfff);
constexpr Color AMOUNT_OUTLINE = Color::hex(0x160d20ff);
constexpr Color BEAD_FILL = Color::hex(0x0c2731ff);

// The report of the last meeting and its round; none when there is none.
struct Meeting {
  Value sides;
  int round = 0;
};

// In team mode rival is ignored. The history is walked from its end, and an entry of the running
// round is passed over: with rounds 3, 5 and 6 stored and round 6 in play, the result is round 5.
// In a duel the rival must be a valid seat other than the player's.
std::optional<Meeting> last_meeting(const GameSession& game, bool team, int64_t rival) {
  if (team) {
    const Value& history = game.team_history;
    if (!history.is_array()) return std::nullopt;
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
      const int64_t round = get_int(*it, "round", 0);
      if (round > 0 && round < game.round) return Meeting{get_array(*it, "sides"), static_cast<int>(round)};
    }
    return std::nullopt;
  }
  if (rival < 0 || rival == game.player_id) return std::nullopt;
  const auto prior = game.previous_meeting(rival);
  if (!prior) return std::nullopt;
  return Meeting{prior->sides, prior->round};
}

// The side still describes the seat it names: same hero, same name, same team.
bool side_matches(const Value& side, const GameSession& game, bool team, std::set<int64_t>& seen) {
  if (!side.is_object()) return false;
  const auto pid = to_int(member(side, "participant_id"));
  // Inserting into seen is part of the test: a seat named twice fails on its second appearance. It
  // also leaves encounter with the set of seats that the report covers.
  if (!pid || *pid < 0 || !seen.insert(*pid).second) return false;
  const TournamentSeat& seat = game.get_participant(*pid);
  if (seat.id == Participant::NO_ID || seat.id != *pid) return false;
  if (get_string(side, "hero_id", "") != seat.hero_id) return false;
  // The name and the tag are compared when the report has them, so a report without these fields
  // can still match.
  if (has_member(side, "name") && get_string(side, "name", "") != seat.name) return false;
  if (has_member(side, "nick_tag") && get_string(side, "nick_tag", "") != seat.nick_tag.value_or("")) return false;
  if (team) {
    const auto side_team = to_int(member(side, "team"));
    // TeamKeys::team may have no value; a number compared with an empty optional is unequal, so a
    // seat without a team fails here.
    if (!side_team || side_team != TeamKeys::team(seat)) return false;
  }
  return true;
}

std::unique_ptr<engine::TextureRect> picture(std::string_view mark, double x, double y, double side) {
  auto made = std::make_unique<engine::TextureRect>(AssetLoader::mark(mark));
  made->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  made->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  made->set_mouse_filter(Control::MouseFilter::ignore);
  made->set_rect(engine::Rect2(Vec2(x, y), Vec2(side, side)));
  return made;
}

std::unique_ptr<HeroIcon> icon(std::string_view hero, double x, double y, double side) {
  auto made = std::make_unique<HeroIcon>();
  made->configure(hero, side, false);
  made->set_mouse_filter(Control::MouseFilter::ignore);
  made->set_rect(engine::Rect2(Vec2(x, y), Vec2(side, side)));
  return made;
}

void style_states(engine::Button& button, Color accent, Color normal, Color lit, int radius) {
  button.set_style_box_override("normal", UiKit::style_no_pad(normal, accent, radius, 1));
  button.set_style_box_override("hover", UiKit::style_no_pad(lit, accent, radius, 2));
  button.set_style_box_override("pressed", UiKit::style_no_pad(lit, accent, radius, 2));
  button.set_style_box_override("focus", UiKit::style_no_pad(lit, accent, radius, 2));
}

}  // namespace

RematchHealing RematchMarks::encounter(const GameSession& game) {
  const TournamentSeat& player = game.get_player();
  if (player.id == Participant::NO_ID || player.eliminated) return {};
  // Having a team switches the whole search to team rules: six sides instead of two, and enemies
  // told by team instead of by rival id.
  const bool team = TeamKeys::team(player).has_value();
  const int64_t rival = game.current_opponent_id;
  const auto meeting = last_meeting(game, team, rival);
  if (!meeting || meeting->round <= 0 || !meeting->sides.is_array()) return {};
  const Value& sides = meeting->sides;
  if (sides.size() != (team ? 6U : 2U)) return {};
  // Six distinct matching sides and six participants together mean that the report covers the
  // whole table.
  if (team && game.participants.size() != 6) return {};

  std::set<int64_t> seen;
  for (const Value& side : sides) {
    if (!side_matches(side, game, team, seen)) return {};
  }
  // The sides could all match and still describe a meeting without the player.
  if (!seen.contains(player.id)) return {};

  const Participant* healer = nullptr;
  double best = 0.0;
  for (const Value& side : sides) {
    const int64_t pid = get_int(side, "participant_id", -1);
    const TournamentSeat& seat = game.get_participant(pid);
    const bool enemy = team ? !TeamKeys::same_team(seat, player) : pid == rival;
    if (!enemy || pid == player.id) continue;
    // These seats are skipped before their healing is read, so a missing number there does not
    // spoil the answer.
    if (get_bool(side, "absent", false) || seat.eliminated || TeamKeys::technical(seat) || seat.hp <= 0) continue;
    const auto amount = to_real(member(side, "hero_healing"));
    // A bad number on an eligible enemy voids the whole answer, because the largest healer cannot
    // be named while one amount is unknown.
    if (!amount || !std::isfinite(*amount) || *amount < 0) return {};
    // The first eligible enemy is taken even with 0, and the strict comparison keeps the earlier
    // side on a tie: 40, 75 and 75 give the second one. The TRACE check below drops a winner who
    // restored nothing.
    if (healer == nullptr || *amount > best) {
      healer = &seat;
      best = *amount;
    }
  }
  if (healer == nullptr || best <= TRACE) return {};

  RematchHealing info;
  info.pid = healer->id;
  info.hero = healer->hero_id;
  info.round = meeting->round;
  info.amount = ResultFacts::amount(best);
  info.caption = ShopText::fill("Раунд %d   ·   %s   ·   Восстановлено %s HP",
                                {ShopText::number(info.round), PlayerProfile::display_name(*healer), info.amount});
  info.note = team ? "«Затмение» действует на первую поражённую цель. Это может быть другой противник."
                   : "«Затмение» уменьшает лечение первой поражённой цели на 30%. Предел — 90 HP за бой.";
  info.price = _price(game);
  info.team = team;
  return info;
}

// The order of the tests decides which line is seen: a round before the seals open hides
// everything else, an installed seal comes before the price, and the reason for a refusal follows
// the price.
std::string RematchMarks::_price(const GameSession& game) {
  const int round = game.seal_round();
  if (game.round < round) return ShopText::fill("Печати откроются в %d-м раунде.", {ShopText::number(round)});
  if (game.get_player().seal == SEAL) return "«Затмение» уже установлено.";
  const SealState state = game.seal_state(SEAL);
  std::string line = std::string(SEAL_TITLE) + std::string(JOIN) + GameSession::coins(state.cost) + " монет";
  if (!state.available) return line + std::string(JOIN) + state.reason;
  return line + std::string(JOIN) + "Открыть без покупки";
}

DoubleAid RematchMarks::aid(const GameSession& game, const Links& links) {
  if (links.size() < 2) return {};
  // A vector keeps the groups in the order in which their targets first appear, which a map keyed
  // by target would lose. Links 1 to 5, 2 to 4, 3 to 5 and 6 to 4 give target 5, although 4 is
  // smaller. A target with three givers is passed over.
  std::vector<std::pair<int64_t, std::vector<int64_t>>> groups;
  for (const auto& [giver, target] : links) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == target; });
    if (group == groups.end()) {
      groups.push_back({target, {giver}});
    } else {
      group->second.push_back(giver);
    }
  }
  for (const auto& [target, givers] : groups) {
    if (givers.size() != 2) continue;
    const TournamentSeat& seat = game.get_participant(target);
    // A target without a seat is skipped, and the search goes on to the next pair.
    if (seat.id == Participant::NO_ID) continue;
    DoubleAid info;
    info.pid = target;
    info.hero = seat.hero_id;
    const std::string line =
        target == game.player_id ? "Двое союзников выбрали помощь вам" : "Двое выбрали помощь этому союзнику";
    info.caption = line + std::string(JOIN) + PlayerProfile::display_name(seat);
    info.hint = info.caption;
    for (const int64_t giver : givers) {
      const TournamentSeat& from = game.get_participant(giver);
      const TeamBond* bond = TeamSim::bond(from.hero_id);
      info.hint.append("\n").append(PlayerProfile::display_name(from)).append(JOIN);
      if (bond != nullptr) info.hint.append(bond->text);
    }
    info.hint += "\n×2 — число помощников. Сила помощи не меняется.";
    return info;
  }
  return {};
}

std::unique_ptr<engine::Button> RematchMarks::healing(const RematchHealing& info, bool full, HealingAction action) {
  const Vec2 size = full ? Vec2(info.team ? 110 : 58, 59) : Vec2(77, 78);
  auto button = UiKit::quiet_button("", UiKit::REMATCH_RED, static_cast<int>(size.y), 18);
  button->set_name("RematchHealing");
  button->set_meta("pid", Value(info.pid));
  button->set_custom_minimum_size(size);
  button->set_size(size);
  button->set_v_size_flags(engine::SizeFlags::shrink_center);
  style_states(*button, UiKit::REMATCH_RED, Color::hex(0x351625ff), Color::hex(0x5d2130ff), 13);
  const std::string tip = info.caption + "\n" + info.note + "\n" + info.price;
  button->set_tooltip_text(tip);
  button->set_accessible_name(tip);

  // Left edge of the amount. The full team form moves it to 56 to clear the hero icon, which ends
  // there (3 + 53).
  double amount_left = 0;
  if (info.team && full) {
    button->add_child(icon(info.hero, 3, 3, 53));
    button->add_child(picture("heal", 58, 3, 39));
    amount_left = 56;
  } else if (info.team) {
    button->add_child(icon(info.hero, 4, 2, 54));
    button->add_child(picture("heal", 38, 10, 39));
  } else {
    // The picture is 19 px shorter than the button while the amount strip is 24 px high, so the
    // two overlap by 5 px: for 58 x 59 the picture is 40 px wide, starts at x 9 and ends at y 40,
    // and the strip starts at y 35.
    const double side = size.y - 19;
    button->add_child(picture("heal", (size.x - side) / 2, 0, side));
  }
  std::string shown = info.amount;
  // A trace such as <1 stays as it is; other amounts get a plus sign in front.
  if (!shown.starts_with("<")) shown.insert(0, 1, '+');
  auto amount = UiKit::label(shown, full ? 18 : 21, AMOUNT_INK, engine::HAlign::center);
  amount->set_name("Amount");
  amount->set_v_align(engine::VAlign::center);
  amount->set_outline(5, AMOUNT_OUTLINE);
  amount->set_fit_to_width(true, 14);
  amount->set_clip_text(true);
  amount->set_mouse_filter(Control::MouseFilter::ignore);
  amount->set_rect(engine::Rect2(Vec2(amount_left, size.y - 24), Vec2(size.x - amount_left, 24)));
  button->add_child(std::move(amount));

  // The handler keeps its own copies, since info is a reference that may be gone by the time of a
  // press.
  const int64_t pid = info.pid;
  const int round = info.round;
  button->pressed.connect(*button, [action = std::move(action), pid, round] {
    if (action) action(pid, round);
  });
  return button;
}

Control* RematchMarks::badge(Control& parent, Vec2 at, const DoubleAid& info, int diameter) {
  auto mark = std::make_unique<Control>("DoubleAid");
  mark->set_meta("pid", Value(info.pid));
  // The mark lets the pointer through, so a press on it can reach the button beneath.
  mark->set_mouse_filter(Control::MouseFilter::ignore);
  mark->set_rect(engine::Rect2(at, Vec2(diameter + 10, diameter)));
  mark->add_child(picture("aid", 0, 0, diameter));
  auto bead = std::make_unique<engine::Panel>();
  bead->set_name("Bead");
  bead->set_style_box_override("panel", UiKit::style_no_pad(BEAD_FILL, MINT, 12, 1));
  bead->set_mouse_filter(Control::MouseFilter::ignore);
  // Pins the 34 x 24 bead to the lower right corner of the mark: with diameter 43 the mark is 53 x
  // 43 and the bead starts at (19, 19).
  bead->set_rect(engine::Rect2(Vec2(diameter + 10 - 34, diameter - 24), Vec2(34, 24)));
  // Small enough that the bead's dark fill rings the words on every side.
  auto two = UiKit::label("×2", 16, MINT, engine::HAlign::center);
  // The thin strokes sit close to the bead's mint rim and, in the seat strip,
  // over a dimmed portrait: a rim of the bead's own fill keeps them apart.
  two->set_outline(3, BEAD_FILL);
  two->set_v_align(engine::VAlign::center);
  two->set_mouse_filter(Control::MouseFilter::ignore);
  two->set_rect(engine::Rect2(Vec2(), Vec2(34, 24)));
  bead->add_child(std::move(two));
  mark->add_child(std::move(bead));
  return parent.add_child(std::move(mark));
}

std::unique_ptr<engine::Button> RematchMarks::aid_button(const DoubleAid& info, std::function<void()> action) {
  auto button = UiKit::quiet_button("", MINT, 78, 20);
  button->set_name("PairedAid");
  button->set_meta("pid", Value(info.pid));
  button->set_tooltip_text(info.hint);
  button->set_accessible_name(info.hint);
  button->add_child(icon(info.hero, 9, 6, 65));
  badge(*button, Vec2(2, 37), info, 43);
  button->pressed.connect(*button, [action = std::move(action)] {
    // An empty action is allowed: the button then shows its hint and a press does nothing.
    if (action) action();
  });
  return button;
}

}  // namespace velkor
