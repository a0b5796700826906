/*
 * Assembles the full shop layout as trees of nodes and puts the finished trees at fixed rectangles
 * through _place. A node is configured while a local unique_ptr still owns it, then moved into its
 * parent; add_child returns a plain pointer, and nodes that change later are kept in members such
 * as _timer, _shop_row and _fight_button. The countdown and the key handling work through those
 * members and test _built before they touch them. Round, seats and rival are read from session
 * during the build, so session has to be set first.
 */
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/flat_box.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/text_layout.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"
#include "shop/coin_medal.h"
#include "shop/shop_portrait.h"
#include "shop/shop_screen.h"

#include "engine/text_layout.h"
#include "shop/shop_services.h"
#include "shop/ports/first_move_port.h"
#include "shop/shop_text.h"
#include "shop/tavern_facts.h"

namespace velkor {

using engine::BoxContainer;
using engine::Button;
using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Label;
using engine::SizeFlags;
using engine::Vec2;

namespace {

// The player's name starts at 20 px in a column at least 300 wide and may shrink to 15 px; a name
// too long even for that is clipped.
constexpr int NAME_SIZE = 20;
constexpr int NAME_FLOOR = 15;
constexpr double NAME_WIDTH = 300.0;

// Wraps unless told otherwise, so a long text grows downward instead of widening its column.
std::unique_ptr<Label> centred(std::string_view text, int size, Color color, bool wrap = true) {
  return UiKit::label(text, size, color, HAlign::center, wrap);
}

// Affects the horizontal direction only. Two siblings that both expand share the spare width of
// their row, as the two buttons above the relics do.
void expand_width(Control& c) { c.set_h_size_flags(SizeFlags::expand_fill); }

}  // namespace

// The round number, the name and the roster caption are copied from session here, so a later
// change in session does not reach these nodes by itself.
void ShopScreen::_build_top_bar() {
  auto panel = _tavern_panel(12);
  panel->set_name("TopBar");
  auto row = UiKit::hbox(8);

  auto clock = UiKit::vbox(0);
  _round_title = clock->add_child(UiKit::display(ShopText::fill("Раунд %d", {ShopText::number(session->round)}), 28));
  _round_title->set_name("RoundTitle");
  // Only a starting text and colour: update_online replaces them with the clock, in red or blue.
  _timer = clock->add_child(UiKit::label(_online() ? "Подготовка" : "Тренировка", 19, UiKit::GREEN));
  _timer->set_name("ShopTimer");
  row->add_child(std::move(clock));
  row->add_child(UiKit::fixed_spacer(7));

  auto identity = UiKit::vbox(0);
  auto name = UiKit::label(PlayerProfile::display_name(session->get_player()), NAME_SIZE, UiKit::TEXT);
  name->set_name("PlayerName");
  // The minimum width gives the fitting below a width to work with, and keeps a short name from
  // pulling the rest of the bar to the left.
  name->set_custom_minimum_size(Vec2(NAME_WIDTH, 0));
  name->set_fit_to_width(true, NAME_FLOOR);
  name->set_clip_text(true);
  identity->add_child(std::move(name));
  _team_label = identity->add_child(UiKit::label("", 18, UiKit::GREEN));
  _team_label->set_name("Lives");
  row->add_child(std::move(identity));

  row->add_child(UiKit::hsep_spacer());
  _portraits = row->add_child(UiKit::hbox(6));
  _portraits->set_name("Portraits");
  // The team flag picks the caption only; the button opens the same roster in both modes.
  const bool team = session->get_player().has_team();
  _command(*row, team ? "Команды" : "Игроки", [this] { _show_roster(); }, UiKit::BLUE)->set_name("Roster");
  row->add_child(UiKit::hsep_spacer());
  // In team mode a press does nothing until session->team_history holds a finished round; in solo
  // play it opens the guide's history page.
  _history_button = _command(*row, "Разбор", [this] { _open_history(); }, UiKit::BLUE);
  _history_button->set_name("History");
  _command(*row, "Правила", [this] { _show_rules(); }, UiKit::MUTED)->set_name("Rules");
  _command(*row, "Меню", [this] { _show_menu(); }, UiKit::GOLD)->set_name("Menu");
  // Once moved, row is null, so further buttons for the bar have to be added above this line.
  panel->add_child(std::move(row));
  _place(std::move(panel), CENTER_X, 7, CENTER_W, 90);
}

// Both panels share x 32 and width 401. The hero panel ends at 107 + 495 = 602 and the schools
// panel starts at 614, a gap of 12; it ends at 614 + 450 = 1064, level with the bottom row at 874
// + 190. A change to one height has to be matched in the other.
void ShopScreen::_build_side() {
  _build_hero_panel();
  _build_schools_panel();
}

// The statistics and awakening buttons become children of the portrait rather than of the column,
// so they lie over the picture and take no height from the rows below it.
void ShopScreen::_build_hero_panel() {
  auto panel = _tavern_panel(12, 0.75);
  panel->set_name("HeroPanel");
  auto column = UiKit::vbox(6);

  auto portrait = std::make_unique<ShopPortrait>();
  portrait->set_custom_minimum_size(Vec2(0, 244));
  // The portrait takes the height that the branch row, the level button and the hint leave free,
  // and 244 at the least.
  portrait->set_v_size_flags(SizeFlags::expand_fill);
  portrait->setup(session->get_player().hero_id);
  _portrait = column->add_child(std::move(portrait));

  auto stats = UiKit::button("Характеристики  ›", UiKit::GOLD, 46, 16);
  stats->set_name("AllStats");
  stats->set_clip_text(true);
  // Placed by hand inside the portrait. The width of 154 also limits the text, since the measuring
  // below starts from this rectangle.
  stats->set_rect(engine::Rect2(Vec2(6, 5), Vec2(154, 46)));
  stats->pressed.connect(*this, [this] { _show_attributes(); });
  Button* all_stats = _portrait->add_child(std::move(stats));
  // The words are wider than the face at 16 px: smaller, rather than cut at both ends.
  if (const auto font = all_stats->theme_font()) {
    // The width left for the words once the style box has taken its margins, so less than 154 if
    // the box has side margins. The fitted size lies between 12 and 16 px; without a font the
    // button keeps 16 px and clips.
    const double face = all_stats->current_style_box().content_rect(all_stats->local_rect()).size.x;
    all_stats->set_font_size_override("font_size", engine::TextLayout::fit_size(*font, all_stats->text(), 16, 12, face));
  }
  auto awaken = UiKit::button("", UiKit::GOLD, 48);
  awaken->set_name("Awaken");
  awaken->pressed.connect(*this, [this] { _show_awakening(); });
  _awakening = _portrait->add_child(std::move(awaken));

  auto branch_row = UiKit::hbox(9);
  _paths = _command(*branch_row, "Ветка героя", [this] { _show_paths(); }, UiKit::GREEN);
  _paths->set_name("HeroPaths");
  // Only the branch button stretches; the talents button keeps its own width at the right.
  expand_width(*_paths);
  // Opens the inspect view on the player's own seat, the same view the opponent button opens with
  // the rival's id.
  _command(*branch_row, "Таланты", [this] { _open_inspect(session->player_id); }, UiKit::GOLD)->set_name("Talents");
  column->add_child(std::move(branch_row));

  auto level = UiKit::button("", UiKit::GREEN, 60, 21, true);
  level->set_name("LevelUp");
  // The disabled state has its own dark face and gold text, so the caption stays readable when
  // levelling up is not possible. That state also governs the keyboard: _shop_keys ignores L while
  // this button is disabled.
  level->set_style_box_override("disabled",
                                UiKit::style(Color::hex(0x181621ff).with_alpha(0.93f), Color::hex(0x66513bff), 10, 1, 2));
  level->set_color_override("font_disabled_color", UiKit::GOLD_2);
  level->pressed.connect(*this, [this] { _on_level_up(); });
  _level_button = column->add_child(std::move(level));

  auto hint = centred("", 18, UiKit::MUTED);
  hint->set_name("LevelHint");
  // Reserves the height while the hint is empty, so the portrait above does not change size when a
  // text of up to 52 appears.
  hint->set_custom_minimum_size(Vec2(0, 52));
  _level_hint = column->add_child(std::move(hint));
  panel->add_child(std::move(column));
  _place(std::move(panel), 32, 107, 401, 495);
}

void ShopScreen::_build_schools_panel() {
  auto panel = _tavern_panel(14);
  panel->set_name("SchoolsPanel");
  auto column = UiKit::vbox(8);
  auto head = UiKit::hbox(8);
  head->add_child(UiKit::display("Мои школы", 27));
  head->add_child(UiKit::hsep_spacer());
  _command(*head, "Все школы  ›", [this] { _open_guide("book"); }, UiKit::BLUE, 42)->set_name("AllSchools");
  column->add_child(std::move(head));
  column->add_child(UiKit::label("Бонус за 2, 4 и 6 очков школы", 19, UiKit::MUTED));
  auto schools = UiKit::vbox(3);
  schools->set_name("SchoolRows");
  // The rows take the spare height, which keeps the combinations button at the bottom of the panel
  // however few schools are listed.
  schools->set_v_size_flags(SizeFlags::expand_fill);
  _synergy_box = column->add_child(std::move(schools));
  _combo_button = _command(*column, "Сочетания", [this] { _open_guide("combos"); }, UiKit::GOLD, 52);
  _combo_button->set_name("Combos");
  // Fill without expand: the button must not compete with the school rows for the spare height.
  _combo_button->set_v_size_flags(SizeFlags::fill);
  panel->add_child(std::move(column));
  _place(std::move(panel), 32, 614, 401, 450);
}

// The header covers 99 to 163 and the card row 167 to 600; the build panel starts at 716.
void ShopScreen::_build_cards() {
  auto header = UiKit::hbox(14);
  header->set_name("OfferHeader");
  _build_offer_header(*header);
  _place(std::move(header), CENTER_X, 99, CENTER_W, 64);

  auto row = UiKit::hbox(14);
  row->set_name("ShopRow");
  // Taken before the move below, which leaves row null. _shop_keys and mark_purchase use a child's
  // index as the offer slot, so the card of slot 2 has to be the third child, and nothing else may
  // be inserted between the cards.
  _shop_row = row.get();
  _place(std::move(row), CENTER_X, 167, CENTER_W, 433);

  _build_plan();
  _build_build_panel();
}

// Fills a row that the caller still owns and places afterwards. The view switch and the gold stand
// at the left, the actions on the offer at the right.
void ShopScreen::_build_offer_header(Control& row) {
  Button* large = _command(row, "Крупные карты", [this] { _set_compact(true); }, UiKit::GREEN);
  large->set_name("LargeView");
  large->set_tooltip_text("Вернуться к простому виду магазина");
  row.add_child(UiKit::fixed_spacer(10));
  row.add_child(std::make_unique<CoinMedal>());
  auto gold = UiKit::label("", 33, UiKit::GOLD);
  gold->set_name("Gold");
  gold->set_mouse_filter(MouseFilter::stop);
  gold->set_v_size_flags(SizeFlags::shrink_center);
  _gold_label = row.add_child(std::move(gold));
  row.add_child(UiKit::hsep_spacer());

  _odds = _command(row, "Шансы", [this] { _show_odds(); }, UiKit::MUTED);
  _odds->set_name("Odds");
  // Leads to the same guide page as the button above the schools list.
  _order_button = _command(row, "Заказать", [this] { _open_guide("book"); }, UiKit::BLUE);
  _order_button->set_name("Order");
  _order_button->set_custom_minimum_size(Vec2(152, 0));
  UiKit::dress(_order_button, 50, true);
  _freeze_button = _command(row, "Заморозить", [this] { _on_freeze(); }, UiKit::BLUE);
  _freeze_button->set_name("Freeze");
  // The minimum width keeps the neighbouring buttons in place when the caption changes, as long as
  // the new text fits.
  _freeze_button->set_custom_minimum_size(Vec2(194, 0));
  _freeze_button->set_tooltip_text(
      "F   ·   Сохранить оставшиеся карты на следующий раунд. Обновление снимет заморозку.");
  UiKit::dress(_freeze_button, 50, true);

  auto refresh = UiKit::button("", UiKit::GOLD, 56, 22);
  refresh->set_name("Refresh");
  refresh->set_custom_minimum_size(Vec2(308, 0));
  refresh->set_v_size_flags(SizeFlags::shrink_center);
  refresh->pressed.connect(*this, [this] { _on_refresh(); });
  // The R key depends on this button too: _shop_keys refuses it while the button is missing or
  // disabled. The styling below goes through the member because refresh is null after the move.
  _refresh_button = row.add_child(std::move(refresh));
  UiKit::dress(_refresh_button, 56, true);
}

void ShopScreen::_build_build_panel() {
  auto panel = _tavern_panel(9);
  panel->set_name("BuildPanel");
  auto column = UiKit::vbox(4);
  auto head = UiKit::hbox(17);
  _build_title_count = head->add_child(UiKit::label("", 24, UiKit::GOLD_2));
  _build_title_count->set_name("BuildCount");
  _shop_level_label = head->add_child(UiKit::label("", 20, UiKit::GREEN));
  _shop_level_label->set_name("FreeSlots");
  // The first-move button comes from an optional service. Without it the gap is reported, the rest
  // of the panel is still built, and _first_move is not assigned here.
  if (const auto& first_move = ShopServices::get().first_move) {
    std::unique_ptr<Button> button = first_move->header();
    // The service supplies the button, but the screen decides what a press does. It is connected
    // before ownership passes to the row.
    button->pressed.connect(*this, [this] { _show_first_move(); });
    _first_move = head->add_child(std::move(button));
  } else {
    ShopServices::missing("FirstMovePort");
  }
  head->add_child(UiKit::hsep_spacer());
  _hint = head->add_child(UiKit::label("", 18, UiKit::MUTED));
  _hint->set_name("PurchasePreview");
  column->add_child(std::move(head));

  auto line = UiKit::hbox(16);
  line->set_v_size_flags(SizeFlags::expand_fill);
  _build_row = line->add_child(UiKit::hbox(10));
  _build_row->set_name("BuildRow");
  auto note = centred("", 21, UiKit::MUTED);
  note->set_name("BuildNote");
  // The note fills whatever width the build row leaves, so its centred text moves as that row
  // grows.
  expand_width(*note);
  _build_note = line->add_child(std::move(note));
  column->add_child(std::move(line));
  panel->add_child(std::move(column));
  _place(std::move(panel), CENTER_X, 716, CENTER_W, 152);
}

// The bottom row: relics, opponent and fight column share top 874 and height 190. The opponent
// panel spans 773 to 1420 and the fight column 1440 to 1888.
void ShopScreen::_build_actions() {
  auto relics = _tavern_panel(14);
  relics->set_name("RelicPanel");
  auto column = UiKit::vbox(12);
  column->set_alignment(BoxContainer::Alignment::center);
  auto head = UiKit::hbox(6);
  Button* relic_page = _command(*head, "Реликвии  ›", [this] { _open_guide("tactic"); }, UiKit::GOLD, 46);
  relic_page->set_name("RelicPage");
  relic_page->set_tooltip_text("Выбор в раундах 3, 6 и 9. Условия срабатывания можно менять.");
  expand_width(*relic_page);
  _full_seal_button = _command(*head, "Печати", [this] { _toggle_seals(); }, UiKit::BLUE, 46);
  _full_seal_button->set_name("OpenSeals");
  expand_width(*_full_seal_button);
  column->add_child(std::move(head));
  auto relic_row = UiKit::hbox(14);
  relic_row->set_name("RelicRow");
  relic_row->set_alignment(BoxContainer::Alignment::center);
  _relic_box = column->add_child(std::move(relic_row));
  relics->add_child(std::move(column));
  _place(std::move(relics), CENTER_X, 874, 298, 190);

  _build_opponent_panel();
  _build_fight_column();
}

// Shows one of three contents. A team seat gets the support controls. A solo seat with a rival
// gets the rival's button and figures, plus the previous duel if there was one; this needs both a
// current_opponent_id of 0 or more and a seat with a real id. Otherwise a single line tells of a
// watched fight or a skipped round.
void ShopScreen::_build_opponent_panel() {
  _load_plan();  // the previous-duel caption follows the hints switch
  auto panel = _tavern_panel(15);
  panel->set_name("OpponentPanel");
  auto column = UiKit::vbox(10);
  column->set_alignment(BoxContainer::Alignment::center);
  const TournamentSeat& player = session->get_player();
  const TournamentSeat& rival = session->get_opponent();
  if (player.has_team()) {
    _build_support(*column);
  } else if (session->current_opponent_id >= 0 && rival.id != Participant::NO_ID) {
    // The id is copied because the callback runs long after this method, when the rival reference
    // could stand for another seat.
    const int64_t rival_id = rival.id;
    auto inspect = UiKit::quiet_button(
        ShopText::fill("Соперник  ·  %s   ›", {PlayerProfile::display_name(rival)}), UiKit::RED, 44, 19);
    inspect->set_name("Opponent");
    inspect->set_clip_text(true);
    inspect->pressed.connect(*this, [this, rival_id] { _open_inspect(rival_id); });
    column->add_child(std::move(inspect));
    // The cast drops a fraction of hp: 73.6 would read 73/100.
    column->add_child(centred(ShopText::fill("%s   ·   Ур. %d   ·   Жизни %d/100",
                                             {rival.hero_name, ShopText::number(rival.level),
                                              ShopText::number(static_cast<int64_t>(rival.hp))}),
                              19, UiKit::MUTED));
    // A first meeting yields no record, and the button is left out. With hints on and a caption
    // available, a duel from round 4 reads "Бой 4" and that caption; otherwise only who won is
    // told.
    if (const std::optional<DuelRecord> prior = session->previous_meeting(rival_id)) {
      _rematch = TavernFacts::rematch(*prior);
      const std::string caption =
          !_rematch.empty() && _show_hints
              ? ShopText::fill("Бой %d   ·   %s", {ShopText::number(prior->round), _rematch.caption})
              : ShopText::fill("Прошлый бой   ·   %s", {prior->won ? "Вы выиграли" : "Вы проиграли"});
      auto last = UiKit::quiet_button(caption, UiKit::GOLD_2, 32, 16);
      last->set_name("PriorDuel");
      last->set_clip_text(true);
      if (const auto& facts = ShopServices::get().guide_facts) last->set_tooltip_text(facts(*prior));
      // prior ends with this block, so the callback keeps its own copy of the record.
      const DuelRecord record = *prior;
      last->pressed.connect(*this, [this, record] { _prior_report(record); });
      column->add_child(std::move(last));
    }
  } else {
    column->add_child(centred(session->friendly ? "Этот бой вы смотрите. Жизни сохранятся."
                                                : "Пропуск раунда без потери жизней",
                              19, UiKit::BLUE));
  }
  panel->add_child(std::move(column));
  _place(std::move(panel), 773, 874, 647, 190);
}

void ShopScreen::_build_fight_column() {
  auto column = UiKit::vbox(9);
  column->set_name("FightColumn");
  column->set_alignment(BoxContainer::Alignment::center);
  auto coach = centred("", 20, UiKit::GOLD_2);
  coach->set_name("Coach");
  // Room for the coach's text is kept even while it is empty, so the fight button does not jump
  // when advice appears.
  coach->set_custom_minimum_size(Vec2(0, 54));
  _coach = column->add_child(std::move(coach));
  auto fight = UiKit::wood_button("В бой!", 88, 30);
  fight->set_name("Fight");
  fight->pressed.connect(*this, [this] { _on_fight(); });
  // update_online rewrites this caption with the ready state. The button is also the target of the
  // first Tab press while the large-card view is hidden.
  _fight_button = column->add_child(std::move(fight));
  _place(std::move(column), 1440, 874, 448, 190);
}

}  // namespace velkor
