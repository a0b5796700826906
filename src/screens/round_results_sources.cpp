// The round results' sources page: the two duellists compared side by side
// and the damage panel of the duel.
#include <algorithm>
#include <cmath>

#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/panel_container.h"
#include "facts/result_facts.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "screens/dps_panel.h"
#include "screens/guide_link.h"
#include "screens/round_emblems.h"
#include "screens/round_results_screen.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

constexpr Color OWN = Color::hex(0x86d6ffff);
constexpr Color RIVAL = Color::hex(0xff8b89ff);
// Length of the longest bar; the larger value of a row fills it once it reaches 1.
constexpr double BAR_HALF = 360.0;

// `won` is the result of this side, not of the player, so the caller passes the opposite value for
// the rival. It picks the crown or the broken heart.
std::unique_ptr<Control> fighter_card(const Value& side, bool own, bool won) {
  auto card = UiKit::panel((own ? OWN : RIVAL).with_alpha(0.08f), (own ? OWN : RIVAL).with_alpha(0.6f), 14);
  card->set_name(own ? "OwnCard" : "RivalCard");
  card->set_h_size_flags(SizeFlags::expand_fill);
  auto row = UiKit::hbox(14);
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(get_string(side, "hero_id", ""), 106, false);
  icon->set_custom_minimum_size({106, 106});
  row->add_child(std::move(icon));
  auto words = UiKit::vbox(4);
  words->set_h_size_flags(SizeFlags::expand_fill);
  auto name = UiKit::display(ResultFacts::side_name(side), 28, UiKit::GOLD_2);
  // A long name is first fitted down to size 19, and what still does not fit is cut with an
  // ellipsis.
  name->set_fit_to_width(true, 19);
  name->set_clip_text(true);
  name->set_ellipsis(true);
  words->add_child(std::move(name));
  const std::string ultimate = ResultFacts::ultimate_time(side);
  // Without a time text the line is left out, so the card holds just the name.
  if (!ultimate.empty()) {
    auto line = UiKit::label(ultimate, 19, UiKit::GOLD_2);
    line->set_name("UltimateTime");
    // After at least one cast the tooltip describes the ultimate; with none it gives the
    // explanation instead.
    line->set_tooltip_text(get_int(side, "ult_casts", 0) > 0 ? ResultFacts::ultimate(side)
                                                             : ResultFacts::explanation(side));
    line->set_mouse_filter(Control::MouseFilter::pass);
    words->add_child(std::move(line));
  }
  row->add_child(std::move(words));
  auto emblem = std::make_unique<RoundEmblems>();
  emblem->configure(won ? "crown" : "broken", 64);
  row->add_child(std::move(emblem));
  card->add_child(std::move(row));
  return card;
}

// One row of mirrored bars: the player's value grows to the left of the
// middle, the rival's to the right, both scaled to the larger value.
std::unique_ptr<Control> mirrored_row(std::string_view caption, double left, double right) {
  auto row = UiKit::vbox(4);
  row->set_name(std::string(caption));
  row->add_child(UiKit::label(caption, 19, UiKit::MUTED, HAlign::center));
  // The floor of 1 avoids dividing by zero when both values are 0. With 300 against 150 the scale
  // is 300 and the bars are 360 and 180 long.
  const double scale = std::max({left, right, 1.0});
  auto bars = UiKit::hbox(8);
  auto side = [scale](double value, Color color, bool to_left) {
    auto box = UiKit::hbox(8);
    // Room for the 100-wide number, the gap of 8 and a full bar of 360, 468 in all. Equal minimum
    // widths on both sides keep the middle in place whatever the bar lengths.
    box->set_custom_minimum_size({BAR_HALF + 110, 22});
    box->set_alignment(to_left ? engine::BoxContainer::Alignment::end : engine::BoxContainer::Alignment::begin);
    auto amount = UiKit::label(ResultFacts::amount(value), 19, color, to_left ? HAlign::right : HAlign::left);
    amount->set_custom_minimum_size({100, 0});
    auto bar = std::make_unique<engine::ColorRect>(color);
    // The clamp turns a negative value into an empty bar.
    bar->set_custom_minimum_size({BAR_HALF * std::clamp(value / scale, 0.0, 1.0), 18});
    bar->set_v_size_flags(SizeFlags::shrink_center);
    // The child order is mirrored too: the bar lies next to the middle and the number on the
    // outside.
    if (to_left) {
      box->add_child(std::move(amount));
      box->add_child(std::move(bar));
    } else {
      box->add_child(std::move(bar));
      box->add_child(std::move(amount));
    }
    return box;
  };
  bars->set_alignment(engine::BoxContainer::Alignment::center);
  bars->add_child(side(left, OWN, true));
  bars->add_child(side(right, RIVAL, false));
  row->add_child(std::move(bars));
  return row;
}

}  // namespace

void RoundResultsScreen::build_sources() {
  auto panel = UiKit::glass_panel(UiKit::GOLD, 20);
  panel->set_name("Comparison");
  panel->set_position({40, 112});
  panel->set_size({1320, 852});
  auto content = UiKit::vbox(12);
  content->set_name("ComparisonContent");
  // build_comparison() indexes both sides without checking, so exactly two are required here.
  // Otherwise the panel stays empty but the page still exists for show_page().
  if (const DuelRecord* duel = round_duel(); duel != nullptr && duel->sides.size() == 2) {
    build_comparison(*content, *duel);
  }
  panel->add_child(std::move(content));
  auto page = std::make_unique<Control>("SourcesPage");
  page->set_mouse_filter(Control::MouseFilter::ignore);
  page->set_size({1920, 1080});
  // add_child() takes over the page and leaves the local pointer empty, so everything after this
  // goes through _sources.
  _sources = add_child(std::move(page));
  _sources->add_child(std::move(panel));

  auto dps = std::make_unique<DpsPanel>();
  dps->configure(false, "СТАТИСТИКА БОЯ");
  // Reads the session's last summary rather than the duel record, so the panel is filled
  // independently of the comparison beside it.
  dps->set_summary(session->last_player_summary.to_value());
  dps->set_position({1390, 112});
  dps->set_size({490, 852});
  dps_panel = _sources->add_child(std::move(dps));
}

void RoundResultsScreen::build_comparison(Control& content, const DuelRecord& duel) {
  // a is the player's side and b the rival's. With my_side 1, a is sides[1] and b is sides[0]; any
  // value other than 1 counts as 0.
  const std::size_t mine = duel.my_side == 1 ? 1 : 0;
  const Value& a = duel.sides[mine];
  const Value& b = duel.sides[1 - mine];
  auto cards = UiKit::hbox(20);
  cards->add_child(fighter_card(a, true, duel.won));
  cards->add_child(fighter_card(b, false, !duel.won));
  content.add_child(std::move(cards));

  content.add_child(mirrored_row("Урон всем целям", ResultFacts::total_damage(a), ResultFacts::total_damage(b)));
  // Both records must carry the loss, so a missing value does not appear as a 0.
  if (has_member(a, "hero_hp_loss") && has_member(b, "hero_hp_loss")) {
    // The sides are swapped on purpose: what the rival's hero lost is the player's achievement. If
    // the rival lost 420 and the player 130, the player's bar shows 420.
    content.add_child(
        mirrored_row("По здоровью героя", get_real(b, "hero_hp_loss", 0.0), get_real(a, "hero_hp_loss", 0.0)));
  }
  const double poison_a = get_real(a, "poison_damage", 0.0);
  const double poison_b = get_real(b, "poison_damage", 0.0);
  // Shown only if at least one side dealt poison; the healing and shield rows stay even at zero.
  if (poison_a + poison_b > 0.0) content.add_child(mirrored_row("Яд по всем целям", poison_a, poison_b));
  content.add_child(mirrored_row("Лечение", get_real(a, "healing", 0.0), get_real(b, "healing", 0.0)));
  content.add_child(
      mirrored_row("Щиты поглотили", get_real(a, "shield_absorbed", 0.0), get_real(b, "shield_absorbed", 0.0)));

  // Taken from the rival's side, matching the caption about the enemy's defence.
  const std::string impact = ResultFacts::duel_impact(b);
  if (!impact.empty()) {
    auto line = UiKit::label("Защита врага   " + impact, 19, UiKit::TEXT, HAlign::left, true);
    line->set_name("EnemyDefence");
    content.add_child(std::move(line));
  }
  // The session supplies the blocked schools, which the duel record alone is not asked for.
  const std::string tip = ResultFacts::duel_tip(duel.to_value(), session->blocked_schools);
  if (!tip.empty()) {
    auto line = UiKit::label("Совет   " + tip, 19, UiKit::GREEN, HAlign::left, true);
    line->set_name("DuelTip");
    content.add_child(std::move(line));
  }
  content.add_child(UiKit::rule(UiKit::GOLD.with_alpha(0.5f)));
  content.add_child(UiKit::display("Что решило бой", 26, UiKit::GOLD));
  build_verdict_line(content, duel);
}

// Prefers the finishing blow and falls back to the guide's facts when there is none. With neither,
// the text stays empty, but the row and its history button are still added.
void RoundResultsScreen::build_verdict_line(Control& content, const DuelRecord& duel) {
  std::string text;
  if (const auto fact = ResultFacts::finisher(duel.to_value())) {
    // Turns the player's result into the winner's index: my_side 0 with a lost duel gives 1 - 0 =
    // 1, the rival. The comparison with 1 keeps the index at 0 or 1.
    const std::size_t winner = (duel.won ? duel.my_side : 1 - duel.my_side) == 1 ? 1 : 0;
    // Rounded up so that a winner left with 0.3 HP is shown with 1, not 0.
    const int left = static_cast<int>(std::ceil(get_real(duel.sides[winner], "hero_hp", 0.0)));
    text = ResultFacts::seconds(fact->time) + "   ·   " + fact->hero + "   ·   " + fact->source + " (−" +
           std::to_string(fact->hp) + " HP).  " + (duel.won ? "У вас" : "У соперника") + " осталось " +
           std::to_string(left) + " HP.";
  } else if (_links.guide != nullptr) {
    text = _links.guide->facts(duel);
  }
  auto row = UiKit::hbox(16);
  auto line = UiKit::label(text, 21, UiKit::TEXT, HAlign::left, true);
  line->set_name("DecisiveFact");
  line->set_h_size_flags(SizeFlags::expand_fill);
  row->add_child(std::move(line));
  auto history = UiKit::quiet_button("История   ›", UiKit::GOLD, 48, 19);
  history->set_name("HistoryButton");
  // Opens the guide in its "summary" mode, while the button in the bottom bar asks for "journal".
  history->pressed.connect(*this, [this] { open_history("summary"); });
  row->add_child(std::move(history));
  content.add_child(std::move(row));
}

}  // namespace velkor
