/*
 * Turns the session's last round report into a page of child widgets plus one small drawing record
 * per portrait. `setup` discards the previous widgets and records, builds the title, then takes
 * either the duel or the no-duel path; both go through `build_portrait`, which adds the record and
 * the widgets that belong to it. `draw` later paints the ornaments from those records alone, so
 * widget positions and painted shapes must keep using the same constants.
 */
#include "screens/duel_verdict.h"

#include <cmath>
#include <numbers>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/display.h"
#include "engine/label.h"
#include "facts/seal_facts.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "screens/duel_blades.h"
#include "screens/duel_result_art.h"
#include "screens/hero_link.h"
#include "screens/panel_parts.h"
#include "screens/round_emblems.h"
#include "screens/seal_fact_rows.h"
#include "screens/result_layout.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Rect2;
using engine::Vec2;

constexpr Color VEIL(0.018f, 0.035f, 0.075f, 0.27f);
constexpr Color DISC = Color::hex(0x091021ff);
constexpr Color RIM_OTHER = Color::hex(0xabb9ddff);
constexpr Color DIMMED(0.82f, 0.83f, 0.94f, 1.0f);
constexpr double LIVES_Y = 700.0;
constexpr int RIM_SIZE = 4;
// The widest emblem over a portrait is the crown, 140 wide.
constexpr double TITLE_ROOM = 2 * (DuelVerdict::SPREAD - 70 - 12);
constexpr int TITLE_FLOOR = 40;
constexpr double BAR_Y = 808.0;

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, whose top two bits are
// 10. "Поражение" takes 18 bytes and counts as 9.
int code_points(std::string_view text) {
  int count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++count;
  }
  return count;
}


Control* place(Control& parent, std::unique_ptr<Control> child, Vec2 position, Vec2 size) {
  return ResultLayout::place(parent, std::move(child), Rect2(position, size));
}

// A label centred on x in a box of `width`.
engine::Label* centred(Control& parent, std::unique_ptr<engine::Label> label, double x, double y, double width,
                       double height) {
  label->set_h_align(HAlign::center);
  label->set_mouse_filter(Control::MouseFilter::ignore);
  return static_cast<engine::Label*>(place(parent, std::move(label), {x - width / 2, y}, {width, height}));
}

void diamond(engine::Canvas& canvas, Vec2 centre, double size, Color color) {
  const double h = size / 2;
  const Vec2 points[] = {{centre.x, centre.y - h}, {centre.x + h, centre.y}, {centre.x, centre.y + h},
                         {centre.x - h, centre.y}};
  canvas.draw_polygon(points, color);
}

}  // namespace

DuelVerdict::DuelVerdict(HeroLink* heroes) : engine::Control("DuelVerdict"), _heroes(heroes) {
  set_size(engine::Display::CANVAS_SIZE);
  set_mouse_filter(MouseFilter::ignore);
}

std::string DuelVerdict::title_for(const GameSession& session) {
  const RoundReport& report = session.last_round_report;
  const TournamentSeat& player = session.get_player();
  std::string title;
  // The duel or the bye picks a first title, which the two checks below may replace: a player who
  // lost and is eliminated passes from "Поражение" to "Вы выбыли из турнира".
  if (report.player_result) {
    title = report.player_result->winner_id == session.player_id ? "Вы победили!" : "Поражение";
  } else {
    title = report.bye_id == session.player_id ? "Раунд без боя" : "Раунд завершён";
  }
  if (player.eliminated) title = "Вы выбыли из турнира";
  if (session.player_is_champion()) title = "Вы выиграли турнир!";
  return title;
}

// "Вы победили!" has 12 code points and gets 76, "Вы выиграли турнир!" has 19 and gets 68.
// Measured in bytes even the first would be 22 and count as long.
int DuelVerdict::title_size(std::string_view title) { return code_points(title) > LONG_TITLE ? 68 : 76; }

void DuelVerdict::setup(GameSession& session) {
  UiKit::clear_children(*this);
  // Emptied together with the widgets; records left from an earlier set-up would be painted again
  // beneath the new page.
  _portraits.clear();
  build_title(session);
  const RoundReport& report = session.last_round_report;
  if (report.player_result) {
    build_duel(session, *report.player_result);
  } else {
    build_bye(session);
  }
  // Comes after the records are complete, since the painted ornaments depend on them.
  request_redraw();
}

void DuelVerdict::build_title(const GameSession& session) {
  const std::string title = title_for(session);
  const RoundReport& report = session.last_round_report;
  // The loser colour is left for a lost duel only: a round without a duel stays gold, and so does
  // a lost one when the player is the champion.
  const bool bright = !report.player_result || report.player_result->winner_id == session.player_id ||
                      session.player_is_champion();
  // The caption stands on the top glow: a dark rim keeps it readable there.
  auto caption = UiKit::label("РАУНД  " + std::to_string(session.round), 22, UiKit::GOLD);
  caption->set_outline(RIM_SIZE, DISC);
  centred(*this, std::move(caption), CENTRE_X, 34, 240, 30)->set_name("RoundCaption");
  auto headline = UiKit::display(title, title_size(title), bright ? UiKit::GOLD_2 : LOSER);
  headline->set_name("VerdictTitle");
  // The hall's bright ring runs behind the word: the same dark rim keeps it readable there.
  headline->set_outline(RIM_SIZE, DISC);
  // Between the crown and the broken heart over the two portraits.
  headline->set_fit_to_width(true, TITLE_FLOOR);
  // The box is 2 * (465 - 70 - 12) = 766 wide, which leaves 12 between the headline and the crown
  // on whichever side the crown stands.
  centred(*this, std::move(headline), CENTRE_X, 70, TITLE_ROOM, 96);
}

void DuelVerdict::build_duel(GameSession& session, const MatchEntry& entry) {
  const bool won = entry.winner_id == session.player_id;
  // The rival is whichever id of the entry is not the player's, so this relies on `player_result`
  // being a duel the player took part in.
  const int64_t rival_id = won ? entry.loser_id : entry.winner_id;
  build_portrait(session.get_player(), CENTRE_X - SPREAD, true, won, &entry);
  build_portrait(session.get_participant(rival_id), CENTRE_X + SPREAD, false, !won, &entry);

  auto blades = std::make_unique<DuelBlades>();
  place(*this, std::move(blades), {CENTRE_X - 86, PORTRAIT_Y - 86}, {172, 172})->set_name("DuelBlades");

  build_highlight(session, entry, won);

  const Value summary = session.last_player_summary.to_value();
  const Value own = SealFacts::my_side(summary, session.player_id);
  // An empty value line means there is nothing to tell about the seal, and the row is left out
  // altogether.
  if (!SealFacts::value_line(own).empty()) {
    auto seal = SealFactRows::outcome(own);
    place(*this, std::move(seal), {CENTRE_X - 255, 960}, {510, 54});
  }
  build_caption(session.friendly ? "Жизни в партии" : "Жизни в турнире");
  if (_heroes != nullptr) _heroes->result(*this, session, won, Rect2({24, 24}, {456, 74}));
}

void DuelVerdict::build_bye(GameSession& session) {
  // With `won` false and no entry the portrait is neither winner nor loser: it gets the blue tint,
  // no emblem and the plain heart row, and stands on the centre line instead of SPREAD to one
  // side.
  build_portrait(session.get_player(), CENTRE_X, true, false, nullptr);
  const bool friendly_bye = session.friendly && session.last_round_report.bye_id == session.player_id;
  build_caption(friendly_bye ? "Вы пропускаете бой по очереди. Жизни сохранены."
                : session.friendly ? "Жизни в партии"
                                   : "Жизни в турнире");
}

void DuelVerdict::build_caption(std::string_view text) {
  centred(*this, UiKit::label(text, 22, UiKit::MUTED), CENTRE_X, LIVES_Y - 44, 900, 30)->set_name("LivesCaption");
}

void DuelVerdict::build_highlight(GameSession& session, const MatchEntry& entry, bool won) {
  const BattleSummary& summary = session.last_player_summary;
  // A missing reason counts as a death, so it also falls under the round card check below.
  const std::string reason = summary.reason.empty() ? "death" : summary.reason;
  // The fact is drawn from the winner's side whoever won; after a defeat it therefore tells of the
  // rival's battle, and `won` lets the wording follow the player's view.
  const Value winner = SealFacts::my_side(summary.to_value(), entry.winner_id);
  const HighlightFact fact = SealFacts::highlight(winner, won, reason);
  // The callback is tested before the call because calling an empty std::function throws.
  if (won && reason == "death" && round_card_fact && !round_card_fact(session).empty()) return;
  if (fact.empty()) return;
  auto row = SealFactRows::feature(fact, 24);
  row->set_name("BattleHighlight");
  place(*this, std::move(row), {CENTRE_X - 225, PORTRAIT_Y + 110}, {450, 56});
}

void DuelVerdict::build_portrait(const Participant& seat, double x, bool own,
                                 bool won, const MatchEntry* entry) {
  // A loss needs an entry as well as `won` being false. The reads of `entry` below depend on this,
  // because the pointer is null in a round without a duel.
  const bool lost = !won && entry != nullptr;
  PortraitLook look;
  look.x = x;
  look.won = won;
  look.tint = won ? WINNER : lost ? LOSER : UiKit::BLUE;
  // Only the loser's lives come from the entry. For a winner or a lone player both values are the
  // seat's present lives, so the bar shows a single colour.
  look.lives_after = static_cast<int>(lost ? entry->hp_after : seat.hp);
  look.lives_before = lost ? static_cast<int>(entry->hp_before) : look.lives_after;
  _portraits.push_back(look);

  auto icon = std::make_unique<HeroIcon>();
  icon->configure(seat.hero_id, 405, false);
  icon->set_name(own ? "PlayerPortrait" : "RivalPortrait");
  if (lost) icon->set_modulate(DIMMED);
  auto* shown = static_cast<HeroIcon*>(place(*this, std::move(icon), {x - 202.5, PORTRAIT_Y - 202.5}, {405, 405}));
  // The cold rim goes to whoever did not win, the lone player included, although only a loser's
  // icon is dimmed. The second tint uses the self modulate and so leaves the one set by `rim` in
  // place.
  if (engine::TextureRect* rim = DuelResultArt::rim(*shown, 405, !won)) {
    rim->set_self_modulate(won ? UiKit::WARM_IVORY : RIM_OTHER);
  }

  if (won || lost) {
    auto emblem = std::make_unique<RoundEmblems>();
    // Both emblems are centred 225 above the portrait's centre, at y 181: the crown spans 111 to
    // 251, the smaller broken heart 127 to 235.
    const double size = won ? 140 : 108;
    emblem->configure(won ? "crown" : "broken", size);
    place(*this, std::move(emblem), {x - size / 2, PORTRAIT_Y - 225 - size / 2}, {size, size});
  }

  auto name = UiKit::display(ResultLayout::display_name(seat), 34, own ? UiKit::GOLD : UiKit::TEXT);
  name->set_name(own ? "PlayerName" : "RivalName");
  name->set_clip_text(true);
  name->set_ellipsis(true);
  centred(*this, std::move(name), x, PORTRAIT_Y + 236, 745, 44);

  auto inspect = std::make_unique<engine::Button>("", own ? "InspectPlayer" : "InspectRival");
  // Zero alpha hides the button but leaves it in place to take the pointer over the portrait. Its
  // box runs from y 171 to 641 and so ends just above the name at 642.
  inspect->set_modulate(Color(1, 1, 1, 0));
  inspect->set_cursor_shape(engine::CursorShape::pointing_hand);
  inspect->set_tooltip_text(ResultLayout::display_name(seat) + "  ·  " + GameDatabase::hero(seat.hero_id).name +
                            "\nОткрыть сборку");
  // The id is copied so that the handler, which may run long after set-up, holds no reference to
  // the seat.
  const int64_t pid = seat.id;
  inspect->pressed.connect(*this, [this, pid] { inspect_requested.emit(pid); });
  place(*this, std::move(inspect), {x - 215, PORTRAIT_Y - 235}, {430, 470});

  // Only a rival gets the knocked-out mark; the player's own elimination is already told by the
  // title.
  build_lives(look, lost, !own && lost && look.lives_after <= 0);
}

// A loser with 40 lives before and 25 after reads "40 → 25 −15"; in the other cases a heart and
// the present number suffice. The number is named "LivesAfter" in both forms, so a look-up by name
// need not know the outcome.
void DuelVerdict::build_lives(const PortraitLook& look, bool lost, bool knocked_out) {
  auto row = UiKit::hbox(12);
  row->set_alignment(engine::BoxContainer::Alignment::center);
  if (lost) {
    row->add_child(UiKit::label(std::to_string(look.lives_before), 30, UiKit::MUTED));
    row->add_child(UiKit::label("→", 30, UiKit::MUTED));
    auto after = UiKit::display(std::to_string(look.lives_after), 48, UiKit::TEXT);
    after->set_name("LivesAfter");
    row->add_child(std::move(after));
    auto loss = UiKit::label("−" + std::to_string(look.lives_before - look.lives_after), 30, LOSER);
    loss->set_name("LivesLost");
    loss->set_outline(RIM_SIZE, DISC);
    row->add_child(std::move(loss));
  } else {
    auto heart = std::make_unique<RoundEmblems>();
    heart->configure("heart", 50);
    row->add_child(std::move(heart));
    auto lives = UiKit::display(std::to_string(look.lives_after), 48, LIVES);
    lives->set_name("LivesAfter");
    row->add_child(std::move(lives));
  }
  PanelParts::pass_pointer(*row);
  // The row is as wide as TRACK_WIDTH and centred on the same x, which keeps it aligned with the
  // painted bar below.
  place(*this, std::move(row), {look.x - 228, LIVES_Y}, {456, 64});
  if (knocked_out) {
    centred(*this, UiKit::display("ВЫБЫЛ", 28, LOSER), look.x, BAR_Y + 22, 300, 36)->set_name("KnockedOut");
  }
}

void DuelVerdict::draw(engine::Canvas& canvas) {
  canvas.draw_rect(Rect2({0, 0}, size()), VEIL);
  // Centred on the top edge, so only the lower halves show; where the two faint circles overlap
  // the glow is stronger.
  canvas.draw_circle({CENTRE_X, 0}, 420, UiKit::GOLD.with_alpha(0.05f));
  canvas.draw_circle({CENTRE_X, 0}, 240, UiKit::GOLD.with_alpha(0.05f));
  for (const double side : {-1.0, 1.0}) {
    const Vec2 from{CENTRE_X + side * 125, 49};
    const Vec2 to{CENTRE_X + side * (125 + 252), 49};
    canvas.draw_line(from, to, UiKit::GOLD.with_alpha(0.8f), 1.0);
    diamond(canvas, from, 7, UiKit::GOLD);
    diamond(canvas, to, 7, UiKit::GOLD);
  }
  for (const PortraitLook& look : _portraits) {
    draw_portrait(canvas, look);
    draw_lives_bar(canvas, look);
  }
}

void DuelVerdict::draw_portrait(engine::Canvas& canvas, const PortraitLook& look) const {
  const Vec2 centre{look.x, PORTRAIT_Y};
  const float glow = look.won ? 0.3f : 0.16f;
  canvas.draw_circle(centre, 300, look.tint.with_alpha(glow * 0.4f));
  canvas.draw_circle(centre, 240, look.tint.with_alpha(glow * 0.6f));
  if (look.won) {
    for (int i = 0; i < 36; ++i) {
      const double angle = i * 2 * std::numbers::pi / 36;
      // The sine gives uneven ray lengths between 239 and 325 that depend on the index alone, so a
      // redraw repeats the same pattern.
      const double outer = 282 + 43 * std::sin(13.4 * i);
      const Vec2 dir{std::cos(angle), std::sin(angle)};
      canvas.draw_line(centre + dir * 180.0, centre + dir * outer, look.tint.with_alpha(0.22f), 1.5);
    }
  }
  // The opaque disc must follow the rays and glows: it covers the rays' inner ends, which start at
  // 180, and gives the rings a dark ground.
  canvas.draw_circle(centre, 192, DISC);
  canvas.draw_arc(centre, 174, 0, 2 * std::numbers::pi, 96, look.tint.with_alpha(0.5f), 1.5);
  canvas.draw_arc(centre, 182, 0, 2 * std::numbers::pi, 96, look.tint.with_alpha(0.95f), 4.0);
  canvas.draw_arc(centre, 192, 0, 2 * std::numbers::pi, 96, look.tint.with_alpha(0.6f), 1.5);
  for (int i = 0; i < 40; ++i) {
    const double angle = i * 2 * std::numbers::pi / 40;
    // Every fifth stud is larger, which makes eight large ones, 45 degrees apart.
    diamond(canvas, centre + Vec2{std::cos(angle), std::sin(angle)} * 188.0, i % 5 == 0 ? 7 : 4,
            look.tint.with_alpha(0.85f));
  }
  diamond(canvas, centre + Vec2{-192, 0}, 11, look.tint);
  diamond(canvas, centre + Vec2{192, 0}, 11, look.tint);
  if (!look.won) return;
  for (const double side : {-1.0, 1.0}) {
    for (int leaf = 0; leaf < 14; ++leaf) {
      // Angles from the bottom of the ring, up each side.
      const double angle = std::numbers::pi / 2 + side * (0.22 + 0.12 * leaf);
      const Vec2 at = centre + Vec2{std::cos(angle), std::sin(angle)} * 209.0;
      // The direction along the ring, mirrored by `side`; each leaf is a rhombus 18 long on this
      // axis and 8 across it.
      const Vec2 along{-std::sin(angle) * side, std::cos(angle) * side};
      const Vec2 leaf_points[] = {at - along * 9.0, at + Vec2{along.y, -along.x} * 4.0, at + along * 9.0,
                                  at - Vec2{along.y, -along.x} * 4.0};
      canvas.draw_polygon(leaf_points, look.tint.with_alpha(0.85f));
    }
  }
}

void DuelVerdict::draw_lives_bar(engine::Canvas& canvas, const PortraitLook& look) const {
  const Rect2 track({look.x - TRACK_WIDTH / 2, BAR_Y}, {TRACK_WIDTH, 12});
  canvas.draw_rect(track, Color(0.02f, 0.04f, 0.08f, 0.85f));
  canvas.draw_rect(track, look.tint.with_alpha(0.55f), false, 1.0);
  // The order matters: the lives before go first and the lives after cover them, leaving the lost
  // part visible. For 40 and 25 that is a LOSER bar 177.2 wide under a LIVES bar 110 wide.
  for (const int value : {look.lives_before, look.lives_after}) {
    // Zero lives would give a width of -2. At the other end the cap holds 120 lives to the 446
    // drawn for 100, within the track's 456.
    if (value <= 0) continue;
    const Color color = value == look.lives_after ? LIVES : LOSER;
    canvas.draw_rect(Rect2(track.position + Vec2{1, 1}, {std::min(value, 100) * PER_LIFE - 2, 10}), color);
  }
}

}  // namespace velkor
