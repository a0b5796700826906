/*
 * Shows the profile and season data in a full-screen view with tabs, from one merged copy held in
 * `_data`. `setup` builds the fixed frame, then `rebuild` fills the scroll area for the section
 * named by `period`. Tab presses, new data and server answers change the state first and then go
 * through `rebuild` where the visible section depends on it. The status line lies outside the area
 * that `rebuild` clears.
 */
#include "online/season_view.h"

#include "online/sky_view.h"

#include <algorithm>

#include "core/utf8.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/rich_label.h"
#include "engine/scroll_container.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "online/season_view_picture.h"
#include "online/season_view_text.h"
#include "run/seasons.h"

namespace velkor {

using engine::BoxContainer;
using engine::Button;
using engine::Control;
using engine::SizeFlags;
using engine::Vec2;

const std::array<std::string_view, 7> SeasonView::LEAGUES = Seasons::LEAGUES;

namespace {

constexpr double MARGIN = 72.0;

bool known_section(std::string_view section) {
  return std::find(SeasonView::SECTIONS.begin(), SeasonView::SECTIONS.end(), section) != SeasonView::SECTIONS.end();
}

// These three sections share the board and its mode buttons; `rebuild` and `choose_mode` both rely
// on this test.
bool board_section(std::string_view section) { return section == "month" || section == "week" || section == "total"; }

// The season revision the data belong to; -1 when they carry none.
int64_t revision_of(const Value& data) {
  const Value& season = get_dict(data, "season");
  return has_member(season, "revision") ? get_int(season, "revision", -1) : -1;
}

}  // namespace

std::unique_ptr<Control> SeasonView::crest(int tier, double px) {
  // Out-of-range tiers go to the nearest league: with seven leagues, -1 becomes 0 and 9 becomes 6.
  // This lets callers pass the result of `tier_of` unchecked.
  const int shown = std::clamp(tier, 0, static_cast<int>(LEAGUES.size()) - 1);
  const std::string path = SeasonViewText::number("assets/leagues/%d.png", shown);
  // The initial is cut by character, as a byte cut could split a multi-byte letter.
  const std::string initial = Utf8::substr(LEAGUES[static_cast<std::size_t>(shown)], 0, 1);
  auto picture =
      std::make_unique<SeasonViewPicture>(path, LEAGUE_COLORS[static_cast<std::size_t>(shown)], initial, px);
  picture->set_name("LeagueCrest");
  picture->set_tooltip_text(std::string(LEAGUES[static_cast<std::size_t>(shown)]));
  return picture;
}

// Serves both the section tabs and the mode buttons; the ones not chosen are dimmed to 72 percent.
void SeasonView::mark_tab(Button& button, bool chosen) {
  UiKit::engrave(&button, chosen);
  button.set_modulate(chosen ? engine::Color::white() : engine::Color(0.72f, 0.72f, 0.72f, 1.0f));
}

// The tier is the position in LEAGUES, so the order of that list also decides the picture and
// colour in `crest`. An unknown name gives -1.
int SeasonView::tier_of(std::string_view league) {
  const auto found = std::find(LEAGUES.begin(), LEAGUES.end(), league);
  return found == LEAGUES.end() ? -1 : static_cast<int>(found - LEAGUES.begin());
}

std::string_view SeasonView::mode_caption(std::string_view board_mode) {
  for (const auto& [key, caption] : MODES) {
    if (key == board_mode) return caption;
  }
  // An unknown mode gets the caption of the last entry.
  return MODES.back().second;
}

SeasonView::SeasonView() : SeasonPage("SeasonView") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process_unhandled_input(true);
}

SeasonView::~SeasonView() = default;

void SeasonView::setup(std::string_view nick, const Value& data, std::string_view section, bool finished) {
  _nick = std::string(nick);
  // Anything but an object becomes an empty one, so later writes of single keys have an object to
  // go into.
  _data = data.is_object() ? data : Value::object();
  _revision = revision_of(_data);
  _finished = finished;
  // An unknown section opens the month here, whereas `choose` ignores it and stays where it is.
  period = known_section(section) ? std::string(section) : std::string("month");
  // Must be settled before `rebuild`, which shows just the loading line while the flag is set.
  // Data without a revision leave the flag as the caller set it.
  if (revision_of(_data) >= 0) awaiting_profile = false;
  build();
  rebuild();
}

void SeasonView::refresh(const Value& data) {
  if (!data.is_object()) return;
  // The merge is shallow: a message with "season" replaces the whole season but leaves "mail" and
  // "progress" as they were. "type" names the packet and is not kept as data.
  for (const auto& [key, value] : data.items()) {
    if (key != "type") _data[key] = value;
  }
  // Read from the merged data, so a message without a season keeps the revision already shown.
  _revision = revision_of(_data);
  if (_revision >= 0) awaiting_profile = false;
  _refreshed = true;
  // Looks at the message and not at `_data`, so months kept from earlier do not count as the
  // answer to a new request.
  if (has_member(get_dict(data, "season"), "months")) _months_asked = false;
  if (_content != nullptr) rebuild();
}

bool SeasonView::needs_update(const Value& data) const {
  const int64_t revision = revision_of(data);
  // Any difference counts, lower numbers included. Data without a revision give -1 and never ask
  // for an update, while a view that has none yet asks at the first real revision.
  return revision >= 0 && revision != _revision;
}

void SeasonView::choose(std::string_view section) {
  if (!known_section(section)) return;
  period = std::string(section);
  if (_content != nullptr) rebuild();
}

void SeasonView::choose_mode(std::string_view board_mode) {
  const bool known = std::any_of(MODES.begin(), MODES.end(), [&](const auto& m) { return m.first == board_mode; });
  if (!known) return;
  // The mode is stored whatever section is open, but repainted only on a board: a mode chosen
  // while the profile shows takes effect once a board section opens.
  mode = std::string(board_mode);
  if (_content != nullptr && board_section(period)) rebuild();
}

void SeasonView::progress_result(const Value& progress) {
  if (!progress.is_object()) return;
  _data["progress"] = progress;
  if (_content != nullptr) rebuild();
  show_status("Облик сохранён.", false);
}

void SeasonView::progress_error(std::string_view message) { show_status(message, true); }

void SeasonView::frame_error(std::string_view message) { show_status(message, true); }

void SeasonView::months_failed() {
  // Cleared before the rebuild, so that the month section is drawn with no request marked as under
  // way.
  _months_asked = false;
  if (_content != nullptr && period == "month") rebuild();
  show_status(MONTHS_FAILED, true);
}

void SeasonView::mail_result(const Value& msg) {
  if (has_member(msg, "mail") && member(msg, "mail").is_object()) _data["mail"] = member(msg, "mail");
  const std::string state = get_string(msg, "state", "");
  _mail_message = get_string(msg, "message", "");
  // "sent" and "ok" move the mail form on; other states, "error" among them, leave both flags
  // alone, so a refusal does not change the step. The flags are set before the rebuild that draws
  // from them.
  if (state == "sent") _mail_sent = true;
  if (state == "ok") {
    _mail_sent = false;
    _mail_open = false;
  }
  if (_content != nullptr && period == "profile") rebuild();
  show_status(_mail_message, state == "error");
}

void SeasonView::show_status(std::string_view text, bool warning) {
  // There is no label until `build` has run, so an earlier message is dropped.
  if (_status == nullptr) return;
  _status->set_text(std::string(text));
  // The label is reused, so a plain message has to turn the red of a former warning back to white.
  _status->set_modulate(warning ? UiKit::RED : engine::Color::white());
}

void SeasonView::build() {
  // Lets `setup` run again. The stored child pointers refer to the removed nodes from here on,
  // until each is assigned anew below; `rebuild` must therefore wait for the end of `build`.
  UiKit::clear_children(*this);
  auto shade = std::make_unique<engine::ColorRect>(UiKit::INK);
  shade->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(shade));

  auto page = UiKit::vbox(14);
  page->set_name("SeasonPage");
  page->set_anchors_and_offsets_preset(LayoutPreset::full_rect, MARGIN);
  // These two override the preset's margin and so must follow it: the sides keep 72, the top gets
  // 40 and the bottom 32. The bottom value is negative because it is measured from the lower edge
  // upwards.
  page->set_offset(engine::Side::top, 40);
  page->set_offset(engine::Side::bottom, -32);

  auto header = UiKit::hbox(18);
  header->add_child(UiKit::medallion("season", 64));
  auto names = UiKit::vbox(2);
  names->add_child(UiKit::display("Профиль и сезон", 40));
  // The nick comes from the player: escaped before it enters the markup.
  auto nick = UiKit::rich("[b]" + SeasonViewText::rich(_nick, SeasonViewText::NICK_LIMIT) + "[/b]", 20, UiKit::MUTED);
  nick->set_name("SeasonNick");
  // The full nick goes into a tooltip only when the shown one was cut.
  if (SeasonViewText::cut(_nick, SeasonViewText::NICK_LIMIT) != _nick) nick->set_tooltip_text(_nick);
  nick->set_mouse_filter(MouseFilter::pass);
  names->add_child(std::move(nick));
  names->set_h_size_flags(SizeFlags::expand_fill);
  header->add_child(std::move(names));
  const bool touch = ShopTouch::active();
  // On touch the Escape hint is dropped and the button grows from 44 to 64 high.
  std::string back_text = _finished ? "К результатам" : "Назад";
  if (!touch) back_text += "   Esc";
  auto back = UiKit::quiet_button(back_text, UiKit::MUTED, touch ? 64 : 44, touch ? 20 : 16);
  back->set_name("SeasonBack");
  back->pressed.connect(*this, [this] { dismissed.emit(); });
  _back = header->add_child(std::move(back));
  page->add_child(std::move(header));

  auto tabs = UiKit::hbox(8);
  tabs->set_name("SeasonTabs");
  build_tabs(*tabs);
  _tabs = page->add_child(std::move(tabs));

  auto modes = UiKit::hbox(8);
  modes->set_name("SeasonModes");
  // One button per entry, in the order of MODES and with nothing else in the row: `rebuild` finds
  // a button's mode by its index.
  for (const auto& [key, caption] : MODES) {
    auto button = UiKit::quiet_button(caption, UiKit::BLUE, 38, 16);
    button->set_name(std::string("Mode_").append(key.empty() ? "all" : key));
    button->set_custom_minimum_size(Vec2(120, 38));
    // The handler keeps its own string, independent of the loop's view.
    const std::string chosen(key);
    button->pressed.connect(*this, [this, chosen] { choose_mode(chosen); });
    modes->add_child(std::move(button));
  }
  _modes = page->add_child(std::move(modes));

  auto status = UiKit::label("", 18, UiKit::TEXT);
  status->set_name("SeasonStatus");
  _status = page->add_child(std::move(status));

  auto scroll = std::make_unique<engine::ScrollContainer>("SeasonScroll");
  scroll->set_v_size_flags(SizeFlags::expand_fill);
  scroll->set_follow_focus(true);
  auto content = UiKit::vbox(8);
  content->set_name("SeasonContent");
  content->set_h_size_flags(SizeFlags::expand_fill);
  _content = scroll->add_child(std::move(content));
  _scroll = page->add_child(std::move(scroll));
  add_child(std::move(page));
}

void SeasonView::build_tabs(BoxContainer& header) {
  // Tabs follow the order of SECTIONS, and titles are taken at the same index. `rebuild` matches
  // tabs to sections by position, so another child in this row would mark the wrong tab.
  for (std::size_t i = 0; i < SECTIONS.size(); ++i) {
    auto tab = UiKit::button(SECTION_TITLES[i], UiKit::GOLD, 48, 17);
    tab->set_name(std::string("Tab_").append(SECTIONS[i]));
    tab->set_custom_minimum_size(Vec2(170, 48));
    const std::string section(SECTIONS[i]);
    tab->pressed.connect(*this, [this, section] { choose(section); });
    header.add_child(std::move(tab));
  }
}

void SeasonView::rebuild() {
  for (std::size_t i = 0; i < SECTIONS.size(); ++i) {
    auto* tab = dynamic_cast<Button*>(_tabs->child(static_cast<int>(i)));
    if (tab != nullptr) mark_tab(*tab, SECTIONS[i] == period);
  }
  _modes->set_visible(board_section(period) && !awaiting_profile);
  for (int i = 0; i < _modes->child_count(); ++i) {
    auto* button = dynamic_cast<Button*>(_modes->child(i));
    const std::string_view key = MODES[static_cast<std::size_t>(i)].first;
    if (button != nullptr) mark_tab(*button, key == mode);
  }
  // Every rebuild discards the whole content, so pointers to nodes inside it do not outlive this
  // call. The scroll returns to the top too, even when a refresh keeps the same section.
  UiKit::clear_children(*_content);
  if (_scroll != nullptr) _scroll->scroll_to_top();
  // Returning here keeps the section builders from running before the first season data; `setup`
  // or `refresh` lifts the flag once a revision arrives.
  if (awaiting_profile) {
    _content->add_child(UiKit::label(LOADING, 24, UiKit::MUTED))->set_name("SeasonLoading");
    return;
  }
  if (board_section(period)) {
    build_board();
  } else if (period == "profile") {
    build_profile();
  } else if (period == "history") {
    build_history();
  } else if (period == "constellation") {
    build_constellation();
  } else {
    // Takes any section not named above, so an entry added to SECTIONS without its own branch
    // would show the mastery page.
    build_mastery();
  }
}

void SeasonView::unhandled_input(engine::InputEvent& event) {
  // Repeats from a held key are skipped, so one press dismisses once.
  if (!event.is_key() || !event.pressed || event.echo || event.keycode != engine::Key::escape) return;
  // A hidden view leaves Escape to others. A visible one does not remove itself but emits
  // `dismissed` and leaves the rest to the listener.
  if (!is_visible_in_tree()) return;
  event.accept();
  dismissed.emit();
}

void SeasonView::try_on(int index, std::string_view id) { SkyView::try_on(*this, index, std::string(id)); }

}  // namespace velkor
