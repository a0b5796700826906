// The profile tab: level, the leagues of both modes, frames, looks and mail.
#include <algorithm>
#include <array>
#include <string>

#include "core/utf8.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/progress_bar.h"
#include "engine/text_field.h"
#include "kit/ui_kit.h"
#include "online/season_view.h"
#include "online/season_view_picture.h"
#include "online/season_view_text.h"
#include "run/seasons.h"

namespace velkor {

using engine::BoxContainer;
using engine::SizeFlags;
using engine::Vec2;

namespace {

// Whether `id` is among the strings of `list`. A value that is no array counts as an empty list,
// and the type test comes first so that other entries are never read as strings.
bool listed(const Value& list, std::string_view id) {
  if (!list.is_array()) return false;
  return std::any_of(list.begin(), list.end(), [&](const Value& v) { return v.is_string() && v.get<std::string>() == id; });
}

// The colour of a frame's drawn preview: its league's, gold for the cup ones.
engine::Color frame_tint(std::string_view id) {
  // Tier frames start at the second league, hence the shift by one: the first of them takes
  // LEAGUE_COLORS[1]. With seven colours, TIER_FRAMES may hold at most six ids. The lowest
  // league's colour goes to "copper" below.
  for (std::size_t i = 0; i < Seasons::TIER_FRAMES.size(); ++i) {
    if (Seasons::TIER_FRAMES[i] == id) return SeasonView::LEAGUE_COLORS[i + 1];
  }
  if (id == "copper") return SeasonView::LEAGUE_COLORS[0];
  if (id == "clan") return UiKit::GREEN;
  return UiKit::GOLD;
}

// The frames' names as the players read them, in the order of the known ids.
constexpr std::array<std::string_view, 10> FRAME_NAMES = {"Медь",    "Бронза", "Серебро", "Золото",        "Платина",
                                                          "Алмаз",   "Звёздная", "Кубок", "Великий кубок", "Клан"};

// Names are matched to ids by position alone, so FRAME_NAMES must change together with
// Seasons::FRAMES. An index past the end gives an empty name, and with it a medallion without a
// letter.
std::string_view frame_name(std::size_t index) { return index < FRAME_NAMES.size() ? FRAME_NAMES[index] : ""; }

std::unique_ptr<BoxContainer> section_box(std::string_view heading) {
  auto box = UiKit::vbox(8);
  box->add_child(UiKit::display(heading, 24));
  return box;
}

}  // namespace

// Each helper appends its section to the same column, so the order of the calls is the order on
// the page. The column is handed to `_content` last, because the helpers need it while it is still
// owned here.
void SeasonView::build_profile() {
  const Value& progress = get_dict(_data, "progress");
  auto column = UiKit::vbox(18);
  column->set_name("ProfileColumn");
  column->set_h_size_flags(SizeFlags::expand_fill);
  build_level(*column, progress);
  build_leagues(*column);
  build_frames(*column);
  build_looks(*column, progress, "banner", "Знамя");
  build_looks(*column, progress, "sky", "Небо");
  build_mail(*column);

  auto links = UiKit::hbox(12);
  const Value& guild = get_dict(_data, "guild");
  std::string clan_caption = "Кланы";
  // Membership changes only the caption, which gains the shortened clan name; the button sends the
  // same request either way.
  if (get_bool(guild, "member", false)) {
    clan_caption += "   ·   " + SeasonViewText::cut(get_string(get_dict(guild, "clan"), "name", ""), SeasonViewText::CLAN_LIMIT);
  }
  auto clan = UiKit::button(clan_caption, UiKit::GREEN, 48, 17);
  clan->set_name("OpenGuild");
  clan->pressed.connect(*this, [this] { guild_requested.emit(); });
  links->add_child(std::move(clan));
  if (get_bool(_data, "can_recover", false)) {
    auto recover = UiKit::quiet_button("Войти по почте", UiKit::BLUE, 48, 16);
    recover->set_name("Recovery");
    recover->pressed.connect(*this, [this] { recovery_requested.emit(); });
    links->add_child(std::move(recover));
  }
  column->add_child(std::move(links));
  _content->add_child(std::move(column));
}

void SeasonView::build_level(BoxContainer& column, const Value& progress) {
  const int64_t level = get_int(progress, "level", 1);
  const int64_t into = get_int(progress, "level_xp", 0);
  // The lower bound of 1 keeps the bar's maximum positive. A profile without progress data reads
  // as level 1 with 0 of 300.
  const int64_t goal = std::max<int64_t>(1, get_int(progress, "level_goal", 300));
  char line[160];
  // Cyrillic letters take two bytes each, so the buffer must be sized in bytes: with three
  // 20-character numbers the line needs 97 bytes and its terminator.
  std::snprintf(line, sizeof line, "Уровень %lld   ·   %lld / %lld опыта", static_cast<long long>(level),
                static_cast<long long>(into), static_cast<long long>(goal));
  auto text = UiKit::label(line, 22, UiKit::GOLD_2);
  text->set_name("LevelLine");
  column.add_child(std::move(text));
  auto bar = UiKit::progress(static_cast<double>(into), static_cast<double>(goal), 14, UiKit::GOLD);
  bar->set_custom_minimum_size(Vec2(640, 14));
  bar->set_h_size_flags(SizeFlags::shrink_begin);
  column.add_child(std::move(bar));
}

void SeasonView::build_leagues(BoxContainer& column) {
  auto row = UiKit::hbox(28);
  row->set_name("ProfileLeagues");
  const Value& ranks = get_dict(_data, "match_ranks");
  for (std::string_view key : Seasons::MODES) {
    const Value& line = get_dict(ranks, key);
    // A mode with no standing yet is shown with the starting rating. A league named in the data
    // wins; otherwise it is derived from the rating, so crest and name are filled in either way.
    const int64_t rating = get_int(line, "rating", Seasons::START_RATING);
    const std::string league = get_string(line, "league", std::string(Seasons::league(rating)));
    const int64_t rank = get_int(line, "rank", 0);
    auto tile = UiKit::hbox(10);
    tile->add_child(crest(tier_of(league), 48));
    auto texts = UiKit::vbox(2);
    texts->add_child(UiKit::label(mode_caption(key), 16, UiKit::MUTED));
    texts->add_child(UiKit::label(league + "   " + UiKit::fmt_int(rating), 20, UiKit::TEXT));
    // Rank 0, also the default for a missing one, means the player has no place.
    texts->add_child(UiKit::label(rank > 0 ? SeasonViewText::number("Место %d", rank) : "Без места", 16, UiKit::DIM));
    tile->add_child(std::move(texts));
    row->add_child(std::move(tile));
  }
  column.add_child(std::move(row));
}

// The frame data sit under `season.frame`, where `frame` is the one worn and `frames` lists those
// earned. Every known frame gets a tile, earned or not.
void SeasonView::build_frames(BoxContainer& column) {
  const Value& card = get_dict(get_dict(_data, "season"), "frame");
  const std::string worn = get_string(card, "frame", std::string(Seasons::NO_FRAME));
  const Value& earned = get_array(card, "frames");
  auto box = section_box("Рамки");
  auto row = UiKit::hbox(10);
  row->set_name("FrameRow");
  for (std::size_t index = 0; index < Seasons::FRAMES.size(); ++index) {
    const std::string_view id = Seasons::FRAMES[index];
    const bool own = listed(earned, id);
    auto tile = UiKit::vbox(4);
    // Being worn is tested first, so a worn frame missing from the earned list still reads as
    // worn. The button is live in one case only: earned and not worn.
    auto button = UiKit::quiet_button(id == worn ? "Надета" : own ? "Надеть" : "Закрыта", UiKit::GOLD, 34, 13);
    button->set_name(std::string("Frame_").append(id));
    button->set_disabled(!own || id == worn);
    const std::string chosen(id);
    button->pressed.connect(*this, [this, chosen] { frame_requested.emit(chosen); });
    // The letter is cut by characters, not bytes, since a single byte of a Cyrillic name would be
    // broken text.
    auto picture = std::make_unique<SeasonViewPicture>("assets/frames/" + chosen + ".png", frame_tint(id),
                                                       Utf8::substr(frame_name(index), 0, 1), 72);
    picture->set_tooltip_text(std::string(frame_name(index)));
    // The picture's constructor makes it ignore the mouse; this undoes that so the tooltip with
    // the frame's name can appear.
    picture->set_mouse_filter(engine::Control::MouseFilter::pass);
    picture->set_modulate(own ? engine::Color::white() : engine::Color(1, 1, 1, 0.35f));
    tile->add_child(std::move(picture));
    tile->add_child(std::move(button));
    row->add_child(std::move(tile));
  }
  box->add_child(std::move(row));
  column.add_child(std::move(box));
}

// `slot` is used throughout: as the key in `equipped` and `unlocked`, in the control names and in
// the outgoing signal. A new kind of look therefore needs just another call with its slot and
// heading.
void SeasonView::build_looks(BoxContainer& column, const Value& progress, std::string_view slot,
                             std::string_view heading) {
  const std::string worn = get_string(get_dict(progress, "equipped"), slot, "");
  const Value& unlocked = get_array(get_dict(progress, "unlocked"), slot);
  auto box = section_box(heading);
  auto row = UiKit::hbox(10);
  row->set_name(std::string("Looks_").append(slot));
  if (unlocked.empty()) row->add_child(UiKit::label("Откроется за цели месяца.", 16, UiKit::MUTED));
  for (const Value& entry : unlocked) {
    if (!entry.is_string()) continue;
    const std::string id = entry.get<std::string>();
    auto button = UiKit::quiet_button(id == worn ? id + "   ·   выбрано" : id, UiKit::GOLD, 38, 15);
    button->set_name(std::string("Equip_").append(slot).append("_").append(id));
    button->set_disabled(id == worn);
    // The handler runs long after this call, so it keeps a string of its own instead of the view
    // passed in.
    const std::string chosen_slot(slot);
    button->pressed.connect(*this, [this, chosen_slot, id] { progress_equip.emit(chosen_slot, id); });
    row->add_child(std::move(button));
  }
  box->add_child(std::move(row));
  column.add_child(std::move(box));
}

// A linked address takes precedence over the service's state: its mask is shown even when mail is
// disabled. The form needs mail enabled and no address linked yet.
void SeasonView::build_mail(BoxContainer& column) {
  auto box = section_box("Почта");
  box->set_name("MailBox");
  const Value& mail = get_dict(_data, "mail");
  const bool linked = get_bool(mail, "linked", false);
  const bool enabled = get_bool(mail, "enabled", false);
  std::string state;
  if (linked) {
    state = SeasonViewText::cut(get_string(mail, "mask", ""), 40);
  } else {
    state = enabled ? "Почта не привязана" : "Почта временно недоступна";
  }
  auto line = UiKit::label(state, 18, linked ? UiKit::GREEN : UiKit::MUTED);
  line->set_name("MailState");
  box->add_child(std::move(line));
  // A one-time request to open the form without a press. It is used up only when the form can be
  // shown; until then the flag stays set.
  if (android_mail_once && enabled && !linked) {
    _mail_open = true;
    android_mail_once = false;
  }
  if (enabled && !linked) {
    if (!_mail_open) {
      auto open = UiKit::quiet_button("Привязать почту", UiKit::BLUE, 40, 16);
      open->set_name("MailOpen");
      open->set_h_size_flags(SizeFlags::shrink_begin);
      open->pressed.connect(*this, [this] {
        // The open state is kept in a member because the controls are built anew on each rebuild,
        // and a local state would be lost.
        _mail_open = true;
        rebuild();
      });
      box->add_child(std::move(open));
    } else {
      auto row = UiKit::hbox(10);
      auto field = std::make_unique<engine::TextField>();
      // The same row serves both steps, chosen by `_mail_sent`: first an address sent as "email"
      // with the action "send", then the received code sent as "code" with "verify".
      field->set_name(_mail_sent ? "MailCode" : "MailAddress");
      field->set_placeholder(_mail_sent ? "Код из письма" : "Адрес почты");
      field->set_custom_minimum_size(Vec2(420, 44));
      // The row owns the field and `typed` merely points to it. The button that uses the pointer
      // sits in the same row.
      const engine::TextField* typed = row->add_child(std::move(field));
      auto send = UiKit::button(_mail_sent ? "Подтвердить" : "Отправить код", UiKit::GREEN, 44, 16);
      send->set_name(_mail_sent ? "MailVerify" : "MailSend");
      // The step is copied when the row is built, so the button keeps matching the field beside it
      // even if `_mail_sent` changes before the next rebuild.
      const bool verify = _mail_sent;
      send->pressed.connect(*this, [this, typed, verify] {
        send_mail(verify ? "verify" : "send", verify ? "code" : "email", typed);
      });
      row->add_child(std::move(send));
      box->add_child(std::move(row));
    }
  }
  if (!_mail_message.empty()) box->add_child(UiKit::label(_mail_message, 16, UiKit::MUTED));
  column.add_child(std::move(box));
}

// Wraps the typed text in a "mail_link" packet, with `key` naming the entry that holds it, for
// example action "verify" with the text under "code". A null field or empty text sends nothing.
// The form's step is not advanced here.
void SeasonView::send_mail(std::string_view action, std::string_view key, const engine::TextField* field) {
  const std::string text = field != nullptr ? field->text() : std::string();
  if (text.empty()) return;
  Value packet = make_dict();
  packet["type"] = "mail_link";
  packet["action"] = std::string(action);
  packet[std::string(key)] = text;
  mail_request.emit(packet);
}

}  // namespace velkor
