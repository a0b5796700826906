// The review of past duels: the page, its summary section and the pieces the
// own-battles page shares (the chronicle panels, headings, pager and empty state).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/drop_down.h"
#include "engine/label.h"
#include "engine/margin_container.h"
#include "engine/panel_container.h"
#include "engine/texture_rect.h"
#include "facts/result_facts.h"
#include "guide/duel_sides.h"
#include "guide/guide.h"
#include "kit/asset_loader.h"
#include "kit/emblem_paint.h"
#include "kit/forge_art.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/round_emblems.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

struct SectionButton {
  std::string_view key;
  std::string_view caption;
};
// The keys must match the names _history compares with, and they also form the button names that
// _duel_section searches for. The order here is the order on screen.
constexpr SectionButton SECTIONS[] = {{"summary", "Сводка"}, {"sources", "Источники"}, {"journal", "Журнал боя"}};

// An unknown id gives an empty name, so the database is not asked for a skill it lacks.
std::string skill_name(std::string_view id) {
  return GameDatabase::has_skill(id) ? GameDatabase::skill(id).name : std::string();
}

// The picture behind a chronicle panel: the top-left scene of a world
// painting, or one of the backgrounds; null when it is missing.
std::shared_ptr<const engine::Texture> chronicle_picture(std::string_view picture) {
  if (picture == "world0") return SkillPainting::world_quarter(0);
  if (picture == "world1") return SkillPainting::world_quarter(4);
  if (picture.empty()) return nullptr;
  const std::string path = "assets/bg/" + std::string(picture) + ".png";
  // The span only borrows path, which therefore has to be a named local that lives through the
  // call.
  return AssetLoader::_load_first(std::span(&path, 1));
}

// Whether the journal entry of this stamp was an online duel.
bool online_entry(const Value& log, const std::string& stamp) {
  // The first entry with the stamp decides. If none matches, the duel counts as offline and the
  // picker captions it as training.
  for (const Value& entry : log) {
    if (get_string(entry, "stamp", "") == stamp) return get_bool(entry, "online", false);
  }
  return false;
}

// One side's panel of the summary: its heading, figures, first moves, combo,
// tactical relic and cards.
void side_panel(Guide& guide, engine::Node& parent, const DuelRecord& duel, int index) {
  const Value& side = duel_side(duel, index);
  const bool mine = index == duel.my_side;
  // True for the player's panel after a win and for the rival's after a loss: mine and won are
  // then both true or both false. The frame colour and the emblem follow from it.
  const bool winner = mine == duel.won;
  engine::BoxContainer* column =
      guide._chronicle_panel(parent, winner ? UiKit::GOLD : UiKit::RED, mine ? "world0" : "world1");
  column->set_name(mine ? "MySide" : "RivalSide");

  engine::BoxContainer* heading = column->add_child(UiKit::hbox(12));
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(get_string(side, "hero_id", ""), 82, true);
  icon->set_custom_minimum_size(Vec2(82, 82));
  heading->add_child(std::move(icon));
  engine::BoxContainer* names = heading->add_child(UiKit::vbox(2));
  names->set_h_size_flags(engine::SizeFlags::expand_fill);
  engine::Label* name = names->add_child(UiKit::display("", 22, mine ? UiKit::GOLD : UiKit::TEXT));
  name->set_h_size_flags(engine::SizeFlags::expand_fill);
  // The label gets its own copy of the side, so it doesn't depend on the duel record staying in
  // place.
  ProfileLabel::fit_label(*name, std::make_shared<const Value>(side));
  names->add_child(UiKit::label(hero_title(get_string(side, "hero_id", "")), 16, UiKit::MUTED));
  const double hero_hp = get_real(side, "hero_hp", 0.0);
  char health[64];
  // Rounded up like the verdict line, so both show the same figure. The colour below tests the raw
  // value: 0.3 health reads as 1 HP and stays green.
  std::snprintf(health, sizeof health, "%lld / %lld HP", static_cast<long long>(std::ceil(hero_hp)),
                static_cast<long long>(std::ceil(get_real(side, "hero_max_hp", 0.0))));
  names->add_child(UiKit::label(health, 16, hero_hp > 0.0 ? UiKit::GREEN : UiKit::RED))->set_name("Health");
  auto emblem = std::make_unique<RoundEmblems>();
  emblem->configure(winner ? "crown" : "broken", 56);
  heading->add_child(std::move(emblem));

  // Both figures are required, since the bar shows one as a part of their sum. A record lacking
  // either gets no bar and no split line.
  if (has_member(side, "hp_loss") && has_member(side, "shield_absorbed")) {
    const double loss = get_real(side, "hp_loss", 0.0);
    const double shield = get_real(side, "shield_absorbed", 0.0);
    // A loss of 300 with 100 absorbed fills 300 of 400, three quarters. The floor of 1 keeps the
    // range above zero when neither side of the sum has any damage.
    column->add_child(UiKit::progress(loss, std::max(1.0, loss + shield), 10, UiKit::GREEN, UiKit::soft_color(UiKit::BLUE, 0.7)))
        ->set_name("HealthBar");
    std::string line = "По здоровью  " + ResultFacts::amount(loss) + "      ·      В щиты  " + ResultFacts::amount(shield);
    if (has_member(side, "overkill")) line += "      ·      Сверх HP  " + ResultFacts::amount(get_real(side, "overkill", 0.0));
    guide._text(*column, line, 15, UiKit::MUTED);
  }
  guide._text(*column, ResultFacts::damage_line(side), 15);
  std::string timing = ResultFacts::ultimate_time(side);
  const double control = get_real(side, "control_seconds", 0.0);
  if (control > 0.0) {
    // The separator is added only when an ultimate time stands before it, so the line can't begin
    // with a dot.
    if (!timing.empty()) timing += "   ·   ";
    timing += "Под контролем  " + ResultFacts::seconds(control);
  }
  if (!timing.empty()) guide._text(*column, timing, 15, UiKit::MUTED);

  const std::string first_move = get_string(side, "first_move", "");
  if (GameDatabase::has_skill(first_move)) {
    const std::string swap = get_string(side, "first_swap", "");
    // An empty or unknown swap id is taken to mean that no swap took place, and the other wording
    // is used.
    const std::string answer = GameDatabase::has_skill(swap) ? "обмен с «" + skill_name(swap) + "»"
                                                             : std::string("самое короткое ожидание уже было");
    guide._text(*column, "Первый ход   ·   " + skill_name(first_move) + "   ·   " + answer, 15)->set_name("FirstMove");
  }
  const std::string ritual = get_string(side, "first_ritual", "");
  if (GameDatabase::has_skill(ritual)) guide._text(*column, "Первый ритуал   ·   " + skill_name(ritual), 15);
  const std::string recipe = get_string(side, "recipe", "");
  // The second test drops a recipe the database no longer describes, whose name would otherwise be
  // printed blank.
  if (!recipe.empty() && !GameDatabase::recipe_info(recipe).empty()) {
    char line[256];
    // Names come from the database and vary in length; snprintf cuts a line that outgrows the
    // buffer instead of writing past it.
    std::snprintf(line, sizeof line, "✦ %s    ·    %s    ·    срабатываний %lld", GameDatabase::recipe_info(recipe).name.c_str(),
                  GameDatabase::recipe_shape(recipe).c_str(), static_cast<long long>(get_int(side, "recipe_triggers", 0)));
    guide._text(*column, line, 15, UiKit::GOLD)->set_name("Combo");
  }
  const std::string relic = get_string(side, "tactical_relic", "");
  if (GameDatabase::is_tactical_relic(relic)) {
    guide._text(*column, GameDatabase::relic(relic).name + "    ·    " +
                             (get_bool(side, "relic_triggered", false) ? "сработала" : "условие не наступило"),
                15);
  }
  Value build = make_array();
  // The entries are turned into dictionaries because _history_skills reads generic values. The
  // four keys here must stay equal to the ones it looks up.
  for (const BuildEntry& entry : mine ? duel.build : duel.enemy_build) {
    Value card = make_dict();
    card["id"] = entry.id;
    card["star"] = entry.star;
    card["temper"] = entry.temper;
    card["echo"] = entry.echo;
    build.push_back(std::move(card));
  }
  guide._history_skills(*column, build);
}

// Fills the body in three bands: the verdict, the two sides, then the key moments beside the
// advice. It appends to what _history has already placed there, so it runs after the top row is
// built.
void duel_summary(Guide& guide, const DuelRecord& duel) {
  engine::BoxContainer* verdict = guide.body->add_child(UiKit::hbox(12));
  auto mark = std::make_unique<engine::TextureRect>(ForgeArt::texture("duel"));
  mark->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  mark->set_custom_minimum_size(Vec2(44, 44));
  verdict->add_child(std::move(mark));
  guide._text(*verdict, Guide::facts(duel), 19, UiKit::GOLD_2)->set_name("Verdict");

  engine::BoxContainer* sides = guide.body->add_child(UiKit::hbox(16));
  // The player's side comes first whichever index it has, so it stays on the left.
  side_panel(guide, *sides, duel, duel.my_side);
  side_panel(guide, *sides, duel, 1 - duel.my_side);

  engine::BoxContainer* lower = guide.body->add_child(UiKit::hbox(16));
  engine::BoxContainer* moments = guide._chronicle_panel(*lower, UiKit::BLUE, "observatory");
  moments->set_name("Moments");
  guide._chronicle_title(*moments, "Решающие секунды", "echo");
  // Counts the rows drawn instead of the size of the list, so a list with no usable entries still
  // gets the fallback sentence.
  int shown_moments = 0;
  for (const Value& moment : duel.moments) {
    if (!moment.is_object()) continue;
    guide._event(*moments, moment, duel.my_side);
    ++shown_moments;
  }
  if (shown_moments == 0) guide._text(*moments, "Участники завершили дуэль без особых событий.", 16, UiKit::MUTED);

  engine::BoxContainer* advice = guide._chronicle_panel(*lower, UiKit::GOLD, "shop_table");
  advice->set_name("NextMeeting");
  guide._chronicle_title(*advice, "К следующей встрече", "book");
  int shown_tips = 0;
  // The tips arrive with the heaviest first, so stopping early keeps the strongest ones that pass
  // the filter.
  for (const PressureTip& tip : Guide::_pressure(duel)) {
    // The limit applies to tips shown, not tips examined. If the heaviest of three is filtered
    // out, the second and third are both shown.
    if (shown_tips == 2) break;
    if (guide.session != nullptr) {
      // During a session, a tip is skipped when its school is not among the active ones; without a
      // session each tip qualifies.
      const auto& active = guide.session->active_schools;
      if (std::find(active.begin(), active.end(), tip.school) == active.end()) continue;
    }
    ++shown_tips;
    engine::BoxContainer* row = advice->add_child(UiKit::hbox(10));
    row->set_name("Tip_" + tip.school);
    guide._icon(*row, tip.school, 34);
    guide._text(*row, tip.text, 16);
    const Color hue = EmblemPaint::parse(GameDatabase::school_color(tip.school), UiKit::GOLD);
    // The school is copied into the handler because the list of tips is gone once this function
    // returns. The guide is held by reference and must outlive the button, which sits inside its
    // body.
    guide._button(*row, GameDatabase::school_name(tip.school) + "   ›", [&guide, school = tip.school] { guide._browse(school); }, hue);
  }
  if (shown_tips == 0) {
    guide._text(*advice, "Во вкладке «Источники» сравните вклад навыков. В журнале можно выделить последние пять секунд боя.",
                16, UiKit::MUTED);
  }
}

}  // namespace

// Rebuilds the page from _past, _index and history_mode. The handlers created here change one of
// these and then call _page("history") to draw it again, so no widget is updated in place.
void Guide::_history() {
  title->set_text("Разбор дуэли");
  // Must come before the clamp: with no duels the upper bound would be -1, below the lower one,
  // and std::clamp is undefined for that.
  if (_past.empty()) return _empty_chronicle(false);
  // An index left over from a longer history is pulled back into range: 7 with three duels becomes
  // 2.
  _index = std::clamp(_index, 0, static_cast<int>(_past.size()) - 1);
  // Paging, search and side filter belong to one duel and start afresh when another is chosen.
  // Redrawing the same duel keeps them. history_mode is not reset, so the open section carries
  // over from duel to duel.
  if (_index != _history_round) {
    _history_round = _index;
    _source_offset = 0;
    _journal_index = 0;
    _journal_search.clear();
    _journal_end = false;
    _journal_side = 0;
  }
  const DuelRecord& duel = _past[static_cast<std::size_t>(_index)];

  engine::BoxContainer* top = body->add_child(UiKit::hbox(18));
  top->set_name("HistoryTop");
  auto picker = std::make_unique<engine::DropDown>("HistoryRound");
  // The log is read once, before the loop, and only without a session, since the captions name the
  // kind of match only then.
  const Value log = session == nullptr ? read_log() : make_array();
  const int count = static_cast<int>(_past.size());
  for (int k = 0; k < count; ++k) {
    // The list runs backwards, with the last duel on top. Of five duels, row 0 shows index 4 and
    // row 4 shows index 0. The same formula turns an index into a row and a row into an index
    // below, so all three places must change together.
    const DuelRecord& item = _past[static_cast<std::size_t>(count - 1 - k)];
    char text[256];
    std::snprintf(text, sizeof text, "Раунд %d    ·    %s    ·    %s", item.round,
                  ResultFacts::side_name(duel_side(item, 1 - item.my_side)).c_str(), item.won ? "Победа" : "Поражение");
    std::string caption = text;
    if (session == nullptr) caption += online_entry(log, item.stamp) ? "    /    Сеть" : "    /    Тренировка";
    picker->add_item(caption);
  }
  // The current row is selected before the handler is connected, so this call can't reach
  // _choose_round and start another rebuild.
  picker->select(count - 1 - _index);
  engine::DropDown* rounds = top->add_child(std::move(picker));
  // The handler keeps the count its rows were built with, so a row still maps to the index it was
  // captioned for.
  rounds->item_selected.connect(*this, [this, count](int k) { _choose_round(count - 1 - k); });

  top->add_child(UiKit::label(std::string(duel.won ? "Победа" : "Поражение") + "   ·   " + ResultFacts::seconds(duel.duration),
                              18, duel.won ? UiKit::GREEN : UiKit::RED))
      ->set_name("Result");
  char lives[64];
  // These are the player's tournament lives, rounded to the nearest whole number, and not the
  // hero's health in the duel.
  std::snprintf(lives, sizeof lives, "Жизни в турнире   %d / 100", static_cast<int>(std::lround(duel.hp)));
  top->add_child(UiKit::label(lives, 18, UiKit::MUTED))->set_name("Lives");
  top->add_child(UiKit::hsep_spacer());
  // An empty mode means the summary, so that button is marked on a first visit.
  const std::string_view shown = history_mode.empty() ? std::string_view("summary") : std::string_view(history_mode);
  for (const SectionButton& section : SECTIONS) {
    engine::Button* button = top->add_child(UiKit::button(section.caption, UiKit::GOLD, 44, 16, section.key == shown));
    button->set_name("History_" + std::string(section.key));
    // The captured key is a view into the SECTIONS constants, which last for the whole program.
    button->pressed.connect(*this, [this, key = section.key] { _duel_section(key); });
  }

  // The two special sections return here; any other mode falls through to the summary.
  if (shown == "journal") return _duel_journal(duel);
  if (shown == "sources") return _duel_sources(duel);
  duel_summary(*this, duel);
}

void Guide::_choose_round(int index) {
  // Online the index comes from a history the server built: ignore one outside it.
  if (index < 0 || index >= static_cast<int>(_past.size())) return;
  // The index is stored before the page is drawn: _history compares it with the last round shown
  // to decide whether to reset the view.
  _index = index;
  _page("history");
}

void Guide::_duel_section(std::string_view section) {
  // The mode has to be stored first, because _page ends up in _history, which reads it to choose
  // the section.
  history_mode = std::string(section);
  _page("history");
  // The redrawn page has new buttons, so the one just pressed is looked up again by name. Without
  // this, keyboard users would have to find their place anew after each switch.
  if (auto* button = dynamic_cast<engine::Control*>(body->find_child("History_" + std::string(section), true)))
    button->grab_focus();
}

engine::Control* Guide::_event(engine::Node& parent, const Value& event, int my_side) {
  engine::BoxContainer* row = parent.add_child(UiKit::hbox(8));
  row->set_name("Event");
  // An event with no side falls back to -1, matches neither player, and is therefore labelled as
  // the rival's.
  const bool mine = get_int(event, "side", -1) == my_side;
  row->add_child(UiKit::label(ResultFacts::seconds(get_real(event, "time", 0.0)) + "    " + (mine ? "Вы" : "Враг"), 16,
                              mine ? UiKit::BLUE : UiKit::RED));
  // A missing or unknown school leaves the icon out, and the text simply moves left.
  _icon(*row, get_string(event, "school", ""), 24);
  _text(*row, get_string(event, "text", ""), 16);
  return row;
}

// Expects an array of dictionaries with id, star, temper and echo. Anything else, or an empty
// array, adds no strip at all.
void Guide::_history_skills(engine::Node& parent, const Value& build) {
  if (!build.is_array() || build.empty()) return;
  engine::BoxContainer* strip = parent.add_child(UiKit::hbox(6));
  strip->set_name("CardStrip");
  for (const Value& card : build) {
    BuildEntry entry;
    entry.id = get_string(card, "id", "");
    // Unknown skills are skipped before the lookup below, which needs an id the database has.
    if (!GameDatabase::has_skill(entry.id)) continue;
    const SkillRecord& skill = GameDatabase::skill(entry.id);
    // Stars are held between 1 and 3, which also bounds the loop that draws them: a recorded 9
    // gives three stars, a 0 gives one.
    const int star = static_cast<int>(std::clamp<int64_t>(get_int(card, "star", 1), 1, 3));
    const int64_t temper = get_int(card, "temper", 0);
    const std::string echo = get_string(card, "echo", "");
    const Color rarity = EmblemPaint::parse(GameDatabase::rarity_color(skill.rarity), UiKit::LINE);
    auto frame = UiKit::panel(UiKit::PANEL, rarity, 8, 4);
    std::string tip = skill.name + "   ·   " + GameDatabase::school_name(skill.school);
    // The echo school is added only if it is known, so a card without one shows just its own
    // school in the tooltip.
    if (GameDatabase::has_school(echo)) tip += " + " + GameDatabase::school_name(echo);
    frame->set_tooltip_text(tip);
    engine::PanelContainer* token = strip->add_child(std::move(frame));
    engine::BoxContainer* column = token->add_child(UiKit::vbox(2));
    _miniature(*column, entry.id, Vec2(58, 40));
    std::string stars;
    for (int i = 0; i < star; ++i) stars += "★";
    // Two stars with a temper of 3 read "★★ +3"; a temper of zero or less is not shown.
    if (temper > 0) stars += " +" + std::to_string(temper);
    column->add_child(UiKit::label(stars, 12, UiKit::GOLD, engine::HAlign::center));
  }
}

// Pages count from zero, while the caption counts from one: page 0 of 4 reads "1 / 4". The buttons
// keep the page they were built with, so the callback has to redraw the pager after each move.
void Guide::_history_page(engine::Node& container, int page, int count, std::function<void(int)> callback) {
  if (count <= 1) return;
  engine::BoxContainer* row = container.add_child(UiKit::hbox(12));
  row->set_name("Pager");
  row->set_alignment(engine::BoxContainer::Alignment::center);
  // Both buttons need the one callback that was moved in. The shared pointer keeps it alive for as
  // long as either handler exists.
  auto shared = std::make_shared<std::function<void(int)>>(std::move(callback));
  engine::Button* prior = _button(*row, "‹  Назад", [shared, page] { (*shared)(page - 1); });
  prior->set_name("Prior");
  // Disabling the button at each end keeps a press from asking for page -1 or for a page past the
  // last.
  prior->set_disabled(page <= 0);
  char caption[32];
  std::snprintf(caption, sizeof caption, "%d / %d", page + 1, count);
  row->add_child(UiKit::label(caption, 16, UiKit::MUTED))->set_name("PageNumber");
  engine::Button* forward = _button(*row, "Далее  ›", [shared, page] { (*shared)(page + 1); });
  forward->set_name("Forward");
  forward->set_disabled(page >= count - 1);
}

// Returns the inner column, so callers fill it, name it and align it without seeing the frame. A
// picture that can't be found leaves a plain tinted panel.
engine::BoxContainer* Guide::_chronicle_panel(engine::Node& parent, Color hue, std::string_view picture, int gap) {
  auto frame = std::make_unique<engine::PanelContainer>("Chronicle");
  // The style carries no padding of its own: the picture sits 5 units from the edge and the
  // content 16, each through its own margin wrapper.
  frame->set_style_box_override("panel", UiKit::style_no_pad(UiKit::soft_color(hue, 0.08), UiKit::soft_color(hue, 0.6), 12, 2));
  frame->set_h_size_flags(engine::SizeFlags::expand_fill);
  engine::PanelContainer* panel = parent.add_child(std::move(frame));
  UiKit::trim(*panel, hue);
  if (auto texture = chronicle_picture(picture)) {
    auto art = std::make_unique<engine::TextureRect>(texture, "ChroniclePicture");
    art->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
    // Without this the painting's full size would count towards the panel's minimum and push the
    // layout apart.
    art->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
    art->set_clip_children(true);
    art->set_mouse_filter(engine::Control::MouseFilter::ignore);
    art->set_modulate(Color(1, 1, 1, picture == "colosseum130" ? 0.2f : 0.13f));
    // Added before the column, so the picture comes first among the children and the content after
    // it. The wrapper ignores the mouse as well, or it would catch events the picture lets
    // through.
    panel->add_child(UiKit::full_margin(std::move(art), 5))->set_mouse_filter(engine::Control::MouseFilter::ignore);
  }
  auto column = UiKit::vbox(gap);
  // The plain pointer is taken while the unique pointer still owns the column; the next line moves
  // it away.
  engine::BoxContainer* inside = column.get();
  panel->add_child(UiKit::full_margin(std::move(column), 16));
  return inside;
}

engine::BoxContainer* Guide::_chronicle_title(engine::BoxContainer& column, std::string_view caption,
                                              std::string_view emblem, bool paged) {
  engine::BoxContainer* row = column.add_child(UiKit::hbox(10));
  row->set_name("ChronicleTitle");
  auto mark = std::make_unique<engine::TextureRect>(ForgeArt::texture(emblem));
  mark->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  mark->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  mark->set_custom_minimum_size(Vec2(44, 44));
  row->add_child(std::move(mark));
  row->add_child(UiKit::display(caption, 24));
  row->add_child(UiKit::hsep_spacer());
  // A paged title stops at the spacer, so whatever the caller adds to the returned row lands at
  // its right end. Other titles fill that place with the ornament.
  if (!paged) row->add_child(UiKit::filigree(220, 18))->set_name("Divider");
  return row;
}

// Serves both pages that can be empty: the flag picks the emblem, the heading and the advice,
// while the layout stays the same.
void Guide::_empty_chronicle(bool practice) {
  engine::BoxContainer* column = _chronicle_panel(*body, UiKit::GOLD, "colosseum130", 14);
  column->set_name("EmptyChronicle");
  // The minimum height gives the short content room to be centred in; a width of 0 leaves the
  // width to the parent.
  column->set_custom_minimum_size(Vec2(0, 520));
  column->set_alignment(engine::BoxContainer::Alignment::center);
  auto mark = std::make_unique<engine::TextureRect>(ForgeArt::texture(practice ? "season" : "duel"));
  mark->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  mark->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  mark->set_custom_minimum_size(Vec2(120, 120));
  column->add_child(std::move(mark));
  column->add_child(UiKit::display(practice ? "Здесь появятся ваши результаты" : "Первая дуэль ещё впереди", 34,
                                   UiKit::GOLD_2, engine::HAlign::center));
  column->add_child(UiKit::filigree(362, 22));
  // The views point at string literals, so the vector can hold them without copying the text.
  const std::vector<std::string_view> lines =
      practice ? std::vector<std::string_view>{"Сыграйте раунд в тренировке или выберите другой период.",
                                               "В режиме 3 × 3 победу получает каждый участник команды.",
                                               "Итоги сетевых матчей ищите в главном меню в разделе «Сезон и рейтинг»."}
               : std::vector<std::string_view>{"После боя здесь можно будет сравнить сборки и увидеть решающий удар.",
                                               "Источники покажут вклад навыков, а журнал — порядок событий."};
  for (std::string_view line : lines) column->add_child(UiKit::label(line, 18, UiKit::MUTED, engine::HAlign::center, true));
}

}  // namespace velkor
