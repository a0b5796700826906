/*
 * Answers the upgrade sheets' questions from public fields that a test fills in beforehand, and
 * from values worked out of the arguments. A forecast passes through three calls: upgrade() writes
 * the asked step into the snapshot's recipe, summary() copies that into the quote's tag, and
 * draw_quote() logs the tag with the title and builds the plate. A step listed in refused_steps
 * ends at upgrade() with no snapshot to quote. The counters are mutable because the interface's
 * methods are const.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/panel_container.h"
#include "shop/sheet_sources.h"

namespace velkor {

// Small fixtures for the upgrade sheets: one growth table for every card
// whose current column follows the seat's own entry, a temper gain that
// names the rank, a given team link, forecasts that answer every step but
// the ones listed as refused (their plate: "StatForecast" with its title as
// "QuoteTitle"), and recorded questions.
class FakeSheetSources : public SheetSources {
 public:
  // Grows by one on each describe() call, so a test can tell how often the table was asked for.
  mutable int describes = 0;
  std::string trace_text;
  std::string meeting;
  std::map<std::string, std::string> effects;
  ComboLink linked;
  std::vector<int> refused_steps;
  mutable std::vector<std::string> forecasts;  // "branch title" of every quote drawn

  GrowthTable describe(const Participant& p, std::span<const std::string>, std::string_view id) const override {
    ++describes;
    GrowthTable table;
    // The loop does not stop at a match: if an id stands twice in the build, the last entry wins.
    // With no match the table keeps its default star, branch, temper and index.
    for (const auto& entry : p.build) {
      if (entry.id != id) continue;
      table.star = entry.star;
      table.branch = entry.branch.value_or(0);
      table.temper = entry.temper;
      // One and two stars use columns 0 and 1. From three stars, fork 2 uses column 3 and any
      // other fork, an unset one included, uses column 2.
      table.index = entry.star < 3 ? entry.star - 1 : (table.branch == 2 ? 3 : 2);
    }
    // These digits are joined to the damage text, not added to it: temper 1 turns "80" into
    // "8010". Only the two columns for three stars carry them.
    const std::string temper = std::to_string(10 * table.temper);
    table.rows = {GrowthRow{"Перезарядка", {"6", "6", "5", "6"}, false, false, std::nullopt},
                  GrowthRow{"Урон", {"40", "55", "80" + temper, "70" + temper}, true, false, std::nullopt}};
    return table;
  }
  std::optional<TemperGain> temper_gain(const Participant&, std::span<const std::string>,
                                        const BuildEntry& entry) const override {
    // Tempering needs both three stars and a chosen fork; an unset branch counts as 0 and gives no
    // gain.
    if (entry.star < 3 || entry.branch.value_or(0) == 0) return std::nullopt;
    // Temper 0 reads "80 → 90" and temper 2 reads "100 → 110", while the longer line stays the
    // same for each rank.
    return TemperGain{"Урон", std::to_string(80 + 10 * entry.temper) + " → " + std::to_string(90 + 10 * entry.temper),
                      "10", "Урон   80 → 90", std::nullopt};
  }
  std::string trace(const GameSession&, std::string_view) const override { return trace_text; }
  GoalClose closes_goal(const GameSession&, std::string_view, std::span<const BuildEntry>) const override { return {}; }
  std::string school_bonus(std::string_view, int n) const override {
    return n == 2 || n == 4 || n == 6 ? "Ступень " + std::to_string(n) : "";
  }
  std::string seal_effect(std::string_view id) const override {
    auto found = effects.find(std::string(id));
    // An id missing from effects gets three lines of text, so a sheet meets a multi-line effect
    // without any setup.
    return found != effects.end() ? found->second : "Эффект " + std::string(id) + "\nвторая\nтретья";
  }
  std::string seal_past(const GameSession&, std::string_view id) const override { return "Прошлое " + std::string(id); }
  std::string last_meeting(const GameSession&) const override { return meeting; }
  ComboLink link(const GameSession&, std::string_view, int) const override { return linked; }
  StatSnapshot snapshot(const Participant&, std::span<const std::string>) const override { return {}; }
  std::optional<StatSnapshot> upgrade(const Participant&, std::span<const std::string>, std::string_view,
                                      int branch) const override {
    // The branch alone decides the answer; the seat and the card id are ignored, so a refusal
    // holds for every card.
    for (int refused : refused_steps) {
      if (refused == branch) return std::nullopt;
    }
    StatSnapshot after;
    after.recipe = std::to_string(branch);
    return after;
  }
  StatQuote summary(const StatSnapshot&, const StatSnapshot& after, std::string_view id,
                    std::string title) const override {
    StatQuote quote;
    quote.id = std::string(id);
    quote.title = std::move(title);
    quote.tag = after.recipe;  // the step the quote was asked for
    return quote;
  }
  engine::Control* draw_quote(engine::Control& parent, const StatQuote& quote, int width, bool) const override {
    forecasts.push_back(quote.tag + " " + quote.title);
    auto plate = std::make_unique<engine::PanelContainer>("StatForecast");
    plate->set_size({static_cast<double>(width), 118});
    auto title = std::make_unique<engine::Label>(quote.title);
    // The label is made with the title as its text and then named, so a test can find it whatever
    // the title says.
    title->set_name("QuoteTitle");
    plate->add_child(std::move(title));
    // The parent takes ownership of the plate; the returned pointer only refers to it.
    return parent.add_child(std::move(plate));
  }
};

}  // namespace velkor
