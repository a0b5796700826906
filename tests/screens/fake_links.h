#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/control.h"
#include "screens/guide_link.h"
#include "screens/hero_link.h"
#include "screens/screen_links.h"
#include "screens/team_mode_link.h"

namespace velkor {

// Stand-ins for the hero presentation, the guide and the team views, handed
// to the screens under test in place of the real ones, recording what the
// screens asked of them.
class FakeHeroLink : public HeroLink {
 public:
  std::string line(std::string_view hero_id, std::string_view event, int variant) const override {
    return std::string(hero_id) + "/" + std::string(event) + "/" + std::to_string(variant);
  }
  std::string result_event(const SideSummary&, bool victory, int) const override {
    return victory ? "win" : "loss";
  }
  int next_variant(std::string_view, std::string_view, int) override { return variant++ % 2; }
  std::string wrap(const engine::Font&, std::string_view phrase, double, int) const override {
    return std::string(phrase);
  }
  engine::Control* result(engine::Control&, const GameSession&, bool, engine::Rect2, double) override {
    return nullptr;
  }
  void dismiss(engine::Node&) override { ++dismissed; }
  std::unique_ptr<engine::Control> make_sheet(std::string_view hero_id, int level,
                                              const std::vector<std::string>& blocked, bool) override {
    sheets.push_back(std::string(hero_id) + "@" + std::to_string(level) + "/" +
                     std::to_string(blocked.size()));
    return std::make_unique<engine::Control>("FakeSheet");
  }

  int variant = 0;
  int dismissed = 0;
  std::vector<std::string> sheets;
};

class FakeGuideLink : public GuideLink {
 public:
  std::string facts(const DuelRecord&) const override { return "Факты"; }
  HistoryOverlay open_history(engine::Control&, const GameSession&, std::string_view) override { return {}; }
  // Words that carry the units the cells keep with their numbers.
  SkillWords describe(std::string_view card_id, std::span<const BuildEntry> build) const override {
    SkillWords words;
    const int star = build.empty() ? 0 : build.front().star;
    words.effect = std::string(card_id) + " ★" + std::to_string(star) + ": 40 HP за 3 с.";
    return words;
  }
  Value own_side(const Value&, const Participant&) const override { return make_dict(); }

};

}  // namespace velkor
