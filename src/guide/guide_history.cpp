// The review of past duels.
#include "engine/label.h"
#include "guide/guide.h"

namespace velkor {

void Guide::_history() { title->set_text("Разбор дуэли"); }

std::string Guide::facts(const DuelRecord& /*duel*/) { return {}; }

std::vector<PressureTip> Guide::_pressure(const DuelRecord& /*duel*/) { return {}; }

void Guide::_choose_round(int index) {
  _index = index;
  _page("history");
}

void Guide::_duel_section(std::string_view section) {
  history_mode = std::string(section);
  _page("history");
}

void Guide::_duel_sources(const DuelRecord& /*duel*/) {}

void Guide::_duel_journal(const DuelRecord& /*duel*/) {}

void Guide::_journal_rows(const DuelRecord& /*duel*/, engine::BoxContainer& /*rows*/) {}

engine::Control* Guide::_event(engine::Node& /*parent*/, const Value& /*event*/, int /*my_side*/) { return nullptr; }

void Guide::_history_skills(engine::Node& /*parent*/, const Value& /*build*/) {}

void Guide::_history_page(engine::Node& /*container*/, int /*page*/, int /*count*/,
                          std::function<void(int)> /*callback*/) {}

engine::BoxContainer* Guide::_chronicle_panel(engine::Node& /*parent*/, engine::Color /*hue*/,
                                              std::string_view /*picture*/, int /*gap*/) {
  return nullptr;
}

engine::BoxContainer* Guide::_chronicle_title(engine::BoxContainer& /*column*/, std::string_view /*caption*/,
                                              std::string_view /*emblem*/, bool /*paged*/) {
  return nullptr;
}

void Guide::_empty_chronicle(bool /*practice*/) {}

}  // namespace velkor
