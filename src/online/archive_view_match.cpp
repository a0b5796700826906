// The match chronicle: the rounds read from the server's item, the strip of
// round buttons, the round's duel card and its tavern log.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/texture_rect.h"
#include "facts/result_facts.h"
#include "guide/guide.h"
#include "kit/asset_loader.h"
#include "kit/forge_art.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "online/archive_view.h"
#include "online/lobby_text.h"
#include "run/game_session.h"
#include "run/player_profile.h"

namespace velkor {

namespace {

constexpr std::string_view JOIN = "    ·    ";

// The texture's own size is ignored, so a large picture cannot stretch its row: it is scaled into
// a square of `px` with its proportions kept. It also ignores the pointer.
std::unique_ptr<engine::TextureRect> icon(std::shared_ptr<const engine::Texture> texture, int px) {
  auto picture = std::make_unique<engine::TextureRect>();
  picture->set_texture(std::move(texture));
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  picture->set_custom_minimum_size(engine::Vec2(px, px));
  picture->set_mouse_filter(engine::Control::MouseFilter::ignore);
  return picture;
}

// Returns the column inside the new panel, not the panel itself, so callers add their content
// straight to it. The tree owns both.
engine::BoxContainer* card(engine::BoxContainer& parent, std::string_view name, engine::Color accent) {
  auto panel = UiKit::panel(UiKit::soft_color(UiKit::INK, 0.82), UiKit::soft_color(accent, 0.45), 16, 22);
  panel->set_name(std::string(name));
  panel->set_h_size_flags(engine::SizeFlags::expand_fill);
  panel->set_v_size_flags(engine::SizeFlags::expand_fill);
  engine::PanelContainer* shown = parent.add_child(std::move(panel));
  return shown->add_child(UiKit::vbox(10));
}

// The hero name of a duel side: its own, else the catalog's.
std::string side_hero(const Value& side) {
  const std::string own = get_string(side, "hero_name", "");
  if (!own.empty()) return own;
  return GameDatabase::hero(get_string(side, "hero_id", "")).name;
}

}  // namespace

// The item is read first because the subtitle is made from `_item`, and `_selected` must be set
// before the rebuild.
void ArchiveView::show_match(const Value& item) {
  _mode = "match";
  set_name(std::string(CHRONICLE_NAME));
  _read_match(item);
  const Value& player = get_dict(_item, "player");
  const int64_t placement = get_int(player, "placement", 0);
  std::string subtitle = PlayerProfile::display_name(player);
  const std::string hero_name = side_hero(player);
  if (!hero_name.empty()) subtitle += std::string(JOIN) + hero_name;
  // A missing placement is read as 0 and shown as a plain participant instead of a place.
  subtitle += std::string(JOIN) + (placement > 0 ? LobbyText::fill("%d-е место", static_cast<int>(placement))
                                                 : std::string("Участник"));
  subtitle += std::string(JOIN) + LobbyText::fill("Побед %d", static_cast<int>(get_int(player, "wins", 0)));
  _frame(get_bool(_item, "cup", false) ? "Хроника кубка" : "Хроника матча", subtitle, "book",
         "К истории матчей   Esc");
  _rebuild(false);
}

// Fills `_duels` and `_log` by round and makes `_rounds` the sorted union of both. Duels in rounds
// 1 and 3 with log entries in 2 and 3 give 1, 2, 3. A round may thus lack a duel or a log, and the
// build steps handle either case.
void ArchiveView::_read_match(const Value& item) {
  // Anything but an object becomes an empty one, so the reads below find nothing and the page
  // shows its empty text.
  _item = item.is_object() ? item : Value::object();
  _duels.clear();
  _log.clear();
  _rounds.clear();
  // Must be known before the log is read, because `_action` needs the hero to name an ultimate.
  _hero_id = get_string(get_dict(_item, "player"), "hero_id", "");
  std::set<int> rounds;
  for (const Value& entry : get_array(_item, "duels")) {
    DuelRecord duel;
    if (DuelRecord::from_value(entry, duel) != Error::ok) continue;
    if (duel.round < 1 || duel.round > MAX_ROUND) continue;
    rounds.insert(duel.round);
    // If two records carry the same round, the later one replaces the earlier.
    _duels.insert_or_assign(duel.round, std::move(duel));
  }
  // Spans the whole match, not one round: the first seal shown is a choice, and each later one is
  // a change. It is cleared only after a row has passed all checks, so a dropped seal entry does
  // not use it up.
  bool first_seal = true;
  for (const Value& entry : get_array(_item, "log")) {
    if (!entry.is_array() || entry.size() < 4) continue;
    const int64_t round = as_int(entry[0], 0);
    // The range is checked on the 64-bit number, before it is narrowed to int for the map key.
    if (round < 1 || round > MAX_ROUND) continue;
    LogRow row;
    row.text = _action(entry, first_seal, _hero_id);
    if (row.text.empty()) continue;
    // Reading the verb as text is valid here because `_action` returns an empty line, skipped
    // above, when the verb is not a string.
    row.verb = entry[1].get<std::string>();
    if (row.verb == "seal") first_seal = false;
    row.value = entry[2].is_string() ? entry[2].get<std::string>() : std::string();
    row.id = entry[3].is_string() ? entry[3].get<std::string>() : std::string();
    // The coins are an optional fifth field. A four-field entry shows a dash, while a fifth field
    // that is no number counts as 0 coins.
    row.gold = entry.size() >= 5 ? GameSession::coins(as_int(entry[4], 0)) : std::string("—");
    _log[static_cast<int>(round)].push_back(std::move(row));
    rounds.insert(static_cast<int>(round));
  }
  _rounds.assign(rounds.begin(), rounds.end());
  // Opens on the last round: three rounds give index 2. Without rounds it is -1, and
  // `_build_match` returns before using it.
  _selected = static_cast<int>(_rounds.size()) - 1;
  _page = 0;
}

// Lays out the heading with its arrows, the strip of rounds, then the duel card beside the tavern
// log. Each part reads the same `_selected`, so one `_rebuild` keeps them in step.
void ArchiveView::_build_match() {
  if (_rounds.empty()) {
    _text(*_content, "В архиве пока нет раундов", 22, UiKit::MUTED)->set_name("Empty");
    return;
  }
  const int round = _rounds[static_cast<std::size_t>(_selected)];
  engine::BoxContainer* column = static_cast<engine::BoxContainer*>(_content);
  engine::BoxContainer* heading = column->add_child(UiKit::hbox(14));
  engine::Button* previous = _button(*heading, "‹", 56);
  previous->set_name("PreviousRound");
  previous->set_disabled(_selected == 0);
  // Both arrows work on the index in `_rounds`, not on the round number, so a gap in the rounds is
  // stepped over.
  previous->pressed.connect(*this, [this] { select(_selected - 1); });
  engine::Label* title = _text(*heading, LobbyText::fill("Раунд  %d", round), 28, UiKit::GOLD_2, 160);
  title->set_name("RoundHeading");
  title->set_h_size_flags(engine::SizeFlags::fill);
  engine::Button* next = _button(*heading, "›", 56);
  next->set_name("NextRound");
  next->set_disabled(_selected + 1 >= static_cast<int>(_rounds.size()));
  next->pressed.connect(*this, [this] { select(_selected + 1); });
  _build_strip(*column);

  engine::BoxContainer* panels = column->add_child(UiKit::hbox(18));
  panels->set_v_size_flags(engine::SizeFlags::expand_fill);
  _build_duel(*card(*panels, "DuelCard", UiKit::GOLD));
  _build_tavern(*card(*panels, "Tavern", UiKit::BLUE));
}

void ArchiveView::_build_strip(engine::BoxContainer& column) {
  engine::BoxContainer* strip = column.add_child(UiKit::hbox(8));
  strip->set_name("Strip");
  const int count = static_cast<int>(_rounds.size());
  // Keeps four rounds before the selected one where possible, without running past the end. With
  // 30 rounds, index 12 starts the strip at 8 and shows 8 to 17; index 28 would start at 24 but is
  // held at 20. With six rounds the start is 0.
  const int first = std::min(std::max(_selected - 4, 0), std::max(0, count - STRIP));
  for (int index = first; index < std::min(count, first + STRIP); ++index) {
    const int round = _rounds[static_cast<std::size_t>(index)];
    const auto duel = _duels.find(round);
    // There are three outcomes, not two: a round known only from the log has no duel and gets a
    // dash and a muted colour instead of a loss.
    const bool has_duel = duel != _duels.end();
    const bool won = has_duel && duel->second.won;
    const char* mark = !has_duel ? "—" : (won ? "✓" : "×");
    engine::Button* button = _button(*strip, LobbyText::fill("%d   %s", round, mark), 96, index == _selected);
    button->set_name("Round" + std::to_string(round));
    button->set_modulate(!has_duel ? UiKit::MUTED : (won ? GOOD : UiKit::RED));
    button->set_tooltip_text(LobbyText::fill("Раунд %d   ·   %s", round,
                                             !has_duel ? "Нет дуэли" : (won ? "Победа" : "Поражение")));
    // The handler carries the index because `select` expects one; the node name and caption use
    // the round number.
    button->pressed.connect(*this, [this, index] { select(index); });
    // Remembered for `_focus_selected`. The window above includes the selected index, so a button
    // for it is made on each build.
    if (index == _selected) _focus = button;
  }
}

// Shows the outcome, both sides and the verdict of the selected round. The record must hold
// exactly two sides, since both are indexed below; otherwise a note stands in and no analysis
// button is made.
void ArchiveView::_build_duel(engine::BoxContainer& panel) {
  const int round = _rounds[static_cast<std::size_t>(_selected)];
  const auto found = _duels.find(round);
  if (found == _duels.end() || !found->second.sides.is_array() || found->second.sides.size() != 2) {
    panel.add_child(UiKit::medallion("duel", 96))->set_h_size_flags(engine::SizeFlags::shrink_center);
    _text(panel, "За этот раунд нет записи дуэли", 20, UiKit::MUTED)->set_name("NoDuel");
    return;
  }
  const DuelRecord& duel = found->second;
  _text(panel, duel.won ? "Победа" : "Поражение", 30, duel.won ? GOOD : UiKit::RED)->set_name("Outcome");
  _text(panel, ResultFacts::seconds(duel.duration), 18, UiKit::MUTED)->set_name("Duration");
  // Any side number other than 1 is taken as 0, so `mine` and `1 - mine` are both valid indexes:
  // side 1 is shown first with side 0 as the rival, or the reverse.
  const int mine = duel.my_side == 1 ? 1 : 0;
  _build_side(panel, duel.sides[static_cast<std::size_t>(mine)], true);
  _build_side(panel, duel.sides[static_cast<std::size_t>(1 - mine)], false);
  panel.add_child(UiKit::filigree(362, 22))->set_h_size_flags(engine::SizeFlags::shrink_center);
  engine::Label* verdict = _text(panel, Guide::facts(duel), 17, UiKit::TEXT);
  verdict->set_name("Verdict");
  // `_text` cuts a label to one line. The verdict has to be read in full, so clipping is turned
  // off and wrapping turned on.
  verdict->set_clip_text(false);
  verdict->set_autowrap(true);
  panel.add_child(UiKit::vsep_spacer());
  engine::Button* analyse = _button(panel, "Разобрать дуэль", 260);
  analyse->set_name("AnalyseDuel");
  analyse->set_h_size_flags(engine::SizeFlags::shrink_center);
  // Sends the round number, not the index, so the host can find the duel without knowing
  // `_rounds`. The number is captured by value and does not depend on the record in `_duels`.
  analyse->pressed.connect(*this, [this, round] { requested_duel.emit(round); });
}

// The same row serves both players: `mine` changes only its node name and the colour of the
// player's name. Missing fields fall back to empty texts or catalog defaults.
void ArchiveView::_build_side(engine::BoxContainer& panel, const Value& side, bool mine) {
  engine::BoxContainer* row = panel.add_child(UiKit::hbox(12));
  row->set_name(mine ? "MySide" : "RivalSide");
  row->add_child(icon(AssetLoader::hero_portrait(get_string(side, "hero_id", "")), 56));
  engine::BoxContainer* texts = row->add_child(UiKit::vbox(2));
  texts->set_h_size_flags(engine::SizeFlags::expand_fill);
  auto name = UiKit::label("", 20, mine ? UiKit::GOLD : UiKit::TEXT);
  name->set_name("Name");
  name->set_h_size_flags(engine::SizeFlags::expand_fill);
  engine::Label* shown = texts->add_child(std::move(name));
  // A side that is not an object is replaced by an empty one, so the name label is still given a
  // record to work from.
  ProfileLabel::fit_label(*shown, std::make_shared<const Value>(side.is_object() ? side : Value::object()));
  _text(*texts, side_hero(side) + "    ·    Урон  " + ResultFacts::amount(ResultFacts::total_damage(side)),
        16, UiKit::MUTED)
      ->set_name("Damage");
}

// Shows one page of the round's log, at most `PER_PAGE` rows. `_page` was checked by `turn_page`
// or set to 0 by `select`, so it is used here without another check.
void ArchiveView::_build_tavern(engine::BoxContainer& panel) {
  const int round = _rounds[static_cast<std::size_t>(_selected)];
  const std::vector<LogRow>& entries = rows(round);
  engine::BoxContainer* head = panel.add_child(UiKit::hbox(10));
  _text(*head, "Таверна", 26, UiKit::GOLD_2);
  _text(*head, "Монет после действия", 15, UiKit::MUTED)->set_h_align(engine::HAlign::right);
  if (entries.empty()) {
    _text(panel, "Нет записей о покупках и улучшениях", 18, UiKit::MUTED)->set_name("NoActions");
    return;
  }
  const int count = static_cast<int>(entries.size());
  // Rounds up, as in `turn_page`; the two must agree or the forward arrow would be enabled for a
  // page that is refused. The list is not empty here, so the result is at least 1.
  const int pages = (count + PER_PAGE - 1) / PER_PAGE;
  engine::BoxContainer* list = panel.add_child(UiKit::vbox(6));
  list->set_name("LogRows");
  // The upper bound is cut to the number of entries: with 10 entries, page 1 runs over indexes 7,
  // 8 and 9.
  for (int index = _page * PER_PAGE; index < std::min(count, (_page + 1) * PER_PAGE); ++index) {
    const LogRow& entry = entries[static_cast<std::size_t>(index)];
    engine::BoxContainer* line = list->add_child(UiKit::hbox(10));
    line->set_name("LogRow");
    _row_icon(*line, entry);
    _text(*line, entry.text, 17, UiKit::TEXT)->set_name("Line");
    // A minimum width without expansion, aligned right, lines the coin amounts up from row to row.
    engine::Label* gold = _text(*line, entry.gold, 17, UiKit::GOLD, 110);
    gold->set_name("Gold");
    gold->set_h_size_flags(engine::SizeFlags::fill);
    gold->set_h_align(engine::HAlign::right);
  }
  panel.add_child(UiKit::vsep_spacer());
  // Counts the actions of the whole round, not only those on the current page.
  _text(panel, LobbyText::fill("Действий   %d", count), 16, UiKit::MUTED)->set_name("ActionCount");
  // Up to seven entries fit on one page, and then no pager is built.
  if (pages <= 1) return;
  engine::BoxContainer* pager = panel.add_child(UiKit::hbox(10));
  pager->set_name("Pager");
  engine::Button* back = _button(*pager, "‹", 56);
  back->set_name("PreviousPage");
  back->set_disabled(_page == 0);
  back->pressed.connect(*this, [this] { turn_page(_page - 1); });
  engine::Label* shown = _text(*pager, LobbyText::fill("%d / %d", _page + 1, pages), 17, UiKit::TEXT, 80);
  shown->set_name("PageLabel");
  shown->set_h_size_flags(engine::SizeFlags::fill);
  shown->set_h_align(engine::HAlign::center);
  engine::Button* forward = _button(*pager, "›", 56);
  forward->set_name("NextPage");
  forward->set_disabled(_page + 1 >= pages);
  forward->pressed.connect(*this, [this] { turn_page(_page + 1); });
}

// The order of the tests decides the picture. A known skill comes first and gives its school's
// icon whatever the verb; only then do the seal and relic verbs count. The rest, such as a reroll,
// get a medallion.
void ArchiveView::_row_icon(engine::BoxContainer& row, const LogRow& entry) {
  constexpr int PX = 30;
  // The id is tested again because `_action` checks it only for verbs that need a skill; a relic
  // or level row can carry an unknown one.
  if (!entry.id.empty() && GameDatabase::has_skill(entry.id)) {
    row.add_child(icon(AssetLoader::school_icon(GameDatabase::skill(entry.id).school), PX));
  } else if (entry.verb == "seal") {
    // The seal's id, kept in `value`, serves as the texture name.
    row.add_child(icon(ForgeArt::texture(entry.value), PX));
  } else if (entry.verb == "relic") {
    row.add_child(icon(ForgeArt::texture("season"), PX));
  } else {
    // Verbs that advance the hero get the stars; the other verbs without a skill, such as the two
    // refreshes, get the settings picture.
    const bool growth = entry.verb == "level" || entry.verb == "path" || entry.verb == "awaken";
    row.add_child(UiKit::medallion(growth ? "stars" : "settings", PX));
  }
}

}  // namespace velkor
