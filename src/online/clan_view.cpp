/*
 * Builds the clan screen in code and redraws it from one stored record. `setup` stores the record,
 * settles the section and the read-only state, then `build` lays out the lasting frame and
 * `rebuild` fills the content column for the current section. Later calls to `refresh` and
 * `choose` change the record or the section and run only `rebuild`, so the frame and its status
 * line outlive them. Button presses leave as signals: clan actions go through `send`, which drops
 * them in read-only mode, while reports, mastery and closing are emitted directly.
 */
#include "online/clan_view.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/scroll_container.h"
#include "engine/text_field.h"
#include "kit/hero_icon.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "online/season_view.h"
#include "online/season_view_text.h"

namespace velkor {

using engine::BoxContainer;
using engine::Button;
using engine::SizeFlags;
using engine::Vec2;

namespace {

// Keeps names without a tab out of `_section`. The match is exact, so "board" passes while "Board"
// and an empty string do not.
bool known(std::string_view section) {
  return std::find(ClanView::SECTIONS.begin(), ClanView::SECTIONS.end(), section) != ClanView::SECTIONS.end();
}

}  // namespace

// Creates no widgets: `_tabs`, `_status` and `_content` stay null until `setup` runs `build`. That
// is why `refresh`, `choose`, `error` and `send` test the pointer they need first.
ClanView::ClanView() : ClanPage("ClanView") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process_unhandled_input(true);
}

// Order matters here: `_read_only` depends on `_info` and `_hero`, and the section builders read
// all three to decide which buttons exist, so they must be settled before `rebuild`.
void ClanView::setup(const Value& info, std::string_view section, std::string_view hero_id) {
  // A record that is not an object becomes an empty one, so later lookups fall back to their
  // defaults and `refresh` still has an object to merge into.
  _info = info.is_object() ? info : Value::object();
  _hero = std::string(hero_id);
  _read_only = !_hero.empty() || get_string(_info, "type", "") == "team_bracket";
  _section = known(section) ? std::string(section) : std::string("clan");
  // A given hero wins over the requested section: "board" together with hero "ignis" opens on
  // "heroes". The tabs still work afterwards.
  if (!_hero.empty()) _section = "heroes";
  build();
  rebuild();
}

// Merges top-level keys only. With {guild: G1, progress: P1} stored, a message {guild: G2} leaves
// G2 beside P1, and whatever G1 held that G2 lacks is gone.
void ClanView::refresh(const Value& info) {
  if (!info.is_object()) return;
  for (const auto& [key, value] : info.items()) {
    // The record keeps the type it got in `setup`, so a "team_bracket" record stays one after an
    // update of another type. `_read_only` is not worked out again here.
    if (key != "type") _info[key] = value;
  }
  if (_content != nullptr) rebuild();
}

// The message stays through `refresh` and tab changes, because `rebuild` never touches the status
// line. The next `send` that is let through clears it.
void ClanView::error(std::string_view message) {
  if (_status == nullptr) return;
  _status->set_text(std::string(message));
  _status->set_modulate(UiKit::RED);
}

// An unknown name leaves the current section alone, whereas `setup` falls back to "clan".
// Switching sections is allowed in read-only mode too.
void ClanView::choose(std::string_view section) {
  if (!known(section)) return;
  _section = std::string(section);
  if (_content != nullptr) rebuild();
}

// Wraps one action in the clan message. `send("kick", "member", 2)` emits {"type": "clan",
// "action": "kick", "member": 2}; `send("leave")` has an empty key, so its value is dropped and no
// third field appears.
void ClanView::send(std::string_view action, std::string_view key, Value value) {
  // The builders already leave the clan action buttons out in read-only mode; this check holds the
  // same rule for any other caller.
  if (_read_only) return;
  Value msg = make_dict();
  msg["type"] = "clan";
  msg["action"] = std::string(action);
  if (!key.empty()) msg[std::string(key)] = std::move(value);
  // Cleared before the emit, so that an `error` called from inside a `command` handler is not
  // wiped straight away.
  if (_status != nullptr) _status->set_text("");
  command.emit(msg);
}

// Must run before the first `rebuild`, which uses `_tabs` and `_content` unchecked. Old children
// are cleared first, so a second `setup` replaces the frame instead of stacking another on it. The
// three pointers kept here do not own anything; the control tree does.
void ClanView::build() {
  UiKit::clear_children(*this);
  auto shade = std::make_unique<engine::ColorRect>(UiKit::INK);
  shade->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(shade));
  auto page = UiKit::vbox(14);
  page->set_name("ClanPage");
  // The preset comes first because it places all four sides, with a margin of 72; the smaller top
  // offset of 40 then replaces the one it set.
  page->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 72);
  page->set_offset(engine::Side::top, 40);

  auto header = UiKit::hbox(18);
  header->add_child(UiKit::medallion("clan", 64));
  auto title = UiKit::display("Кланы", 40);
  title->set_h_size_flags(SizeFlags::expand_fill);
  header->add_child(std::move(title));
  const bool touch = ShopTouch::active();
  // On touch the label drops the Esc hint and the button grows from 44 to 64 high.
  auto back = UiKit::quiet_button(touch ? "Назад" : "Назад   Esc", UiKit::MUTED, touch ? 64 : 44, touch ? 20 : 16);
  back->set_name("ClanBack");
  back->pressed.connect(*this, [this] { dismissed.emit(); });
  header->add_child(std::move(back));
  page->add_child(std::move(header));

  auto tabs = UiKit::hbox(8);
  // Tabs are added in the order of SECTIONS and nothing else goes into this row, because `rebuild`
  // finds the tab of section i as child i. SECTION_TITLES is read with the same index, so both
  // arrays must keep one order.
  for (std::size_t i = 0; i < SECTIONS.size(); ++i) {
    auto tab = UiKit::button(SECTION_TITLES[i], UiKit::GREEN, 48, 17);
    tab->set_name(std::string("ClanTab_").append(SECTIONS[i]));
    tab->set_custom_minimum_size(Vec2(200, 48));
    const std::string section(SECTIONS[i]);
    tab->pressed.connect(*this, [this, section] { choose(section); });
    tabs->add_child(std::move(tab));
  }
  _tabs = page->add_child(std::move(tabs));
  auto status = UiKit::label("", 18, UiKit::TEXT);
  status->set_name("ClanStatus");
  _status = page->add_child(std::move(status));

  auto scroll = std::make_unique<engine::ScrollContainer>("ClanScroll");
  scroll->set_v_size_flags(SizeFlags::expand_fill);
  auto content = UiKit::vbox(10);
  content->set_name("ClanContent");
  content->set_h_size_flags(SizeFlags::expand_fill);
  // The pointer is taken before `scroll` moves into the page. It stays valid, since the move hands
  // over ownership and leaves the widget where it is.
  _content = scroll->add_child(std::move(content));
  page->add_child(std::move(scroll));
  add_child(std::move(page));
}

// Remakes the whole content column on each call, so no pointer to a widget inside it may be kept
// across calls. Form fields are remade empty as well.
void ClanView::rebuild() {
  for (std::size_t i = 0; i < SECTIONS.size(); ++i) {
    auto* tab = dynamic_cast<Button*>(_tabs->child(static_cast<int>(i)));
    if (tab == nullptr) continue;
    SeasonView::mark_tab(*tab, SECTIONS[i] == _section);
  }
  UiKit::clear_children(*_content);
  // `setup` and `choose` admit only names from SECTIONS, so the last branch can only mean
  // "heroes". A fourth section would need its own branch here.
  if (_section == "clan") {
    build_clan();
  } else if (_section == "board") {
    build_board();
  } else {
    build_heroes();
  }
}

void ClanView::build_clan() {
  const Value& guild = get_dict(_info, "guild");
  // A missing "member" flag counts as not being a member, so an empty record shows the forms, or
  // just the notice in read-only mode.
  if (!get_bool(guild, "member", false)) {
    if (_read_only) {
      _content->add_child(UiKit::label("Вы не состоите в клане.", 20, UiKit::MUTED));
    } else {
      build_forms();
    }
    return;
  }
  const Value& clan = get_dict(guild, "clan");
  const std::string name = get_string(clan, "name", "");
  auto heading = UiKit::hbox(16);
  auto title = SeasonViewText::label(name, SeasonViewText::CLAN_LIMIT, 32, UiKit::GOLD_2);
  title->set_name("ClanName");
  heading->add_child(std::move(title));
  if (!_read_only) {
    auto report = UiKit::quiet_button("Пожаловаться на имя", UiKit::DIM, 34, 13);
    report->set_name("ReportClan");
    // The handler keeps its own copy of the name as the record gave it, not the text the heading
    // shows.
    report->pressed.connect(*this, [this, name] { report_requested.emit("clan", name); });
    heading->add_child(std::move(report));
  }
  _content->add_child(std::move(heading));
  auto facts = UiKit::hbox(28);
  facts->add_child(UiKit::label(SeasonViewText::number("Очки месяца   %d", get_int(clan, "points", 0)), 20, UiKit::GOLD));
  // Zero, which is also the default for a missing rank, means no place yet: rank 3 gives "Место
  // 3", rank 0 gives "Без места".
  const int64_t rank = get_int(clan, "rank", 0);
  facts->add_child(UiKit::label(rank > 0 ? SeasonViewText::number("Место %d", rank) : "Без места", 20, UiKit::MUTED));
  const std::string code = get_string(clan, "code", "");
  if (!code.empty()) {
    auto line = UiKit::label("Код приглашения   " + SeasonViewText::cut(code, 16), 20, UiKit::BLUE);
    line->set_name("ClanCode");
    facts->add_child(std::move(line));
  }
  _content->add_child(std::move(facts));
  build_members(guild);
  if (_read_only) return;
  auto leave = UiKit::quiet_button("Покинуть клан", UiKit::RED, 44, 16);
  leave->set_name("LeaveClan");
  leave->set_h_size_flags(SizeFlags::shrink_begin);
  leave->pressed.connect(*this, [this] { send("leave"); });
  _content->add_child(std::move(leave));
}

void ClanView::build_members(const Value& guild) {
  // This flag belongs to the viewer and decides who may exclude members; the flag of the same name
  // inside each entry only puts the founder title on that row.
  const bool founder = get_bool(guild, "founder", false);
  auto list = UiKit::vbox(4);
  list->set_name("ClanMembers");
  int64_t index = 0;
  for (const Value& entry : get_array(guild, "members")) {
    auto line = UiKit::hbox(14);
    const bool self = get_bool(entry, "self", false);
    const std::string nick = get_string(entry, "nick", "");
    auto name = SeasonViewText::label(nick, SeasonViewText::NICK_LIMIT, 18, self ? UiKit::GOLD_2 : UiKit::TEXT);
    name->set_custom_minimum_size(Vec2(300, 0));
    line->add_child(std::move(name));
    line->add_child(SeasonViewText::cell(get_bool(entry, "founder", false) ? "Основатель" : "", 160, UiKit::GOLD));
    // Excluding needs a founder looking at someone else's row. The report button below asks only
    // for someone else's row, so ordinary members get it too.
    if (!_read_only && founder && !self) {
      auto kick = UiKit::quiet_button("Исключить", UiKit::RED, 32, 13);
      kick->set_name("KickMember");
      // The member is named by position in the "members" array. With [self, B, C], the button
      // beside C sends "member": 2.
      kick->pressed.connect(*this, [this, index] { send("kick", "member", index); });
      line->add_child(std::move(kick));
    }
    if (!_read_only && !self) {
      auto report = UiKit::quiet_button("Пожаловаться на имя", UiKit::DIM, 32, 13);
      report->set_name("ReportMember");
      report->pressed.connect(*this, [this, nick] { report_requested.emit("player", nick); });
      line->add_child(std::move(report));
    }
    list->add_child(std::move(line));
    // Counts every entry, also those without a button; skipping one would make the later buttons
    // point at the wrong member.
    ++index;
  }
  _content->add_child(std::move(list));
}

void ClanView::build_forms() {
  // Makes one heading, field and button. With "ClanNameField" the button is named
  // "ClanNameFieldSend", and pressing it with "Wolves" typed sends action "create" with "name":
  // "Wolves". Empty text sends nothing.
  auto form = [this](std::string_view heading, std::string_view field_name, std::string_view hint,
                     std::string_view button_text, std::string_view action, std::string_view key) {
    auto box = UiKit::vbox(8);
    box->add_child(UiKit::display(heading, 26));
    auto row = UiKit::hbox(10);
    auto field = std::make_unique<engine::TextField>();
    field->set_name(std::string(field_name));
    field->set_placeholder(std::string(hint));
    field->set_custom_minimum_size(Vec2(420, 46));
    // The button's handler holds this bare pointer. Field and button share a row and are cleared
    // together, so the handler does not outlast its field.
    engine::TextField* typed = row->add_child(std::move(field));
    auto go = UiKit::button(button_text, UiKit::GREEN, 46, 17);
    go->set_name(std::string(field_name).append("Send"));
    // Owned copies are needed because the handler runs long after this call has returned, and a
    // string_view parameter does not keep its text alive.
    const std::string chosen_action(action);
    const std::string chosen_key(key);
    go->pressed.connect(*this, [this, typed, chosen_action, chosen_key] {
      const std::string text = typed->text();
      if (!text.empty()) send(chosen_action, chosen_key, text);
    });
    row->add_child(std::move(go));
    box->add_child(std::move(row));
    _content->add_child(std::move(box));
  };
  _content->add_child(UiKit::label("Вы не состоите в клане.", 20, UiKit::MUTED));
  form("Основать клан", "ClanNameField", "Название клана", "Основать клан", "create", "name");
  form("Вступить по коду", "ClanCodeField", "Код приглашения", "Вступить", "join", "code");
}

// Rows keep the record's order, and the printed place is each row's own "rank", not a counter. The
// board lies under "guild" but is shown without asking whether the player is a member.
void ClanView::build_board() {
  auto list = UiKit::vbox(4);
  list->set_name("ClanBoard");
  const Value& rows = get_array(get_dict(_info, "guild"), "board");
  if (rows.empty()) list->add_child(UiKit::label("В этом месяце кланы ещё не набрали очков.", 18, UiKit::MUTED));
  for (const Value& row : rows) {
    auto line = UiKit::hbox(14);
    line->add_child(SeasonViewText::cell(SeasonViewText::number("%d.", get_int(row, "rank", 0)), 70, UiKit::DIM));
    const std::string name = get_string(row, "name", "");
    auto label = SeasonViewText::label(name, SeasonViewText::CLAN_LIMIT, 18, UiKit::TEXT);
    label->set_custom_minimum_size(Vec2(360, 0));
    line->add_child(std::move(label));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Очки   %d", get_int(row, "points", 0)), 160, UiKit::GOLD_2));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Участников   %d", get_int(row, "members", 0)), 200, UiKit::MUTED));
    if (!_read_only) {
      auto report = UiKit::quiet_button("Пожаловаться на имя", UiKit::DIM, 32, 13);
      report->set_name("ReportBoardClan");
      report->pressed.connect(*this, [this, name] { report_requested.emit("clan", name); });
      line->add_child(std::move(report));
    }
    list->add_child(std::move(line));
  }
  _content->add_child(std::move(list));
}

void ClanView::build_heroes() {
  const Value& rows = get_array(get_dict(_info, "progress"), "mastery");
  auto list = UiKit::vbox(4);
  list->set_name("ClanHeroes");
  if (rows.empty()) list->add_child(UiKit::label("Сыграйте матч, чтобы открыть мастерство героев.", 18, UiKit::MUTED));
  for (const Value& row : rows) {
    const std::string hero = get_string(row, "hero", "");
    auto line = UiKit::hbox(14);
    // Without the empty check, a row lacking its "hero" field would equal an empty `_hero` and be
    // highlighted when no hero was asked for.
    const bool marked = !_hero.empty() && hero == _hero;
    line->set_name(marked ? "MarkedHero" : "HeroLine");
    auto icon = std::make_unique<HeroIcon>();
    icon->configure(hero, 40, true);
    line->add_child(std::move(icon));
    line->add_child(SeasonViewText::cell(GameDatabase::hero(hero).name, 220, marked ? UiKit::GOLD_2 : UiKit::TEXT));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Игр   %d", get_int(row, "games", 0)), 130, UiKit::MUTED));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Побед   %d", get_int(row, "wins", 0)), 130, UiKit::MUTED));
    const std::string rank = get_string(row, "rank", "");
    line->add_child(SeasonViewText::cell(rank.empty() ? "—" : rank, 200, UiKit::GOLD));
    list->add_child(std::move(line));
  }
  _content->add_child(std::move(list));
  auto all = UiKit::quiet_button("Всё мастерство", UiKit::BLUE, 44, 16);
  all->set_name("OpenMastery");
  all->set_h_size_flags(SizeFlags::shrink_begin);
  // Present in read-only mode too: it only asks for another page and sends no clan command.
  all->pressed.connect(*this, [this] { mastery_requested.emit(); });
  _content->add_child(std::move(all));
}

// Reacts to a fresh Escape press only; repeats from a held key are ignored. A hidden page leaves
// the event unaccepted. Closing is up to whoever listens to `dismissed`, as nothing is hidden
// here.
void ClanView::unhandled_input(engine::InputEvent& event) {
  if (!event.is_key() || !event.pressed || event.echo || event.keycode != engine::Key::escape) return;
  if (!is_visible_in_tree()) return;
  event.accept();
  dismissed.emit();
}

}  // namespace velkor
