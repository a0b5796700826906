#include "app/shop_seams.h"

#include <map>
#include <memory>
#include <string>

#include "app/game_sheet_sources.h"
#include "app/shop_guide.h"
#include "arena/hero_preview.h"
#include "guide/card_growth.h"
#include "guide/card_impact.h"
#include "guide/guide.h"
#include "guide/shop_advice.h"
#include "guide/skill_guide.h"
#include "arena/arena_view.h"
#include "screens/hero_abilities.h"
#include "screens/hero_ledger.h"
#include "screens/hero_speech.h"
#include "screens/round_card.h"
#include "shop/ports/card_growth_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/hero_preview_port.h"
#include "shop/ports/hero_speech_port.h"
#include "shop/ports/round_card_port.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/ports/skill_guide_port.h"
#include "shop/relic_draft_overlay.h"
#include "shop/shop_services.h"

namespace velkor {

namespace {

class GuideCardGrowth : public CardGrowthPort {
 public:
  GrowthTable describe(const Participant& p, const std::vector<std::string>& schools,
                       std::string_view id) const override {
    return CardGrowth::describe(p, schools, id).value_or(GrowthTable{});
  }
};

class GuideCardImpact : public CardImpactPort {
 public:
  std::map<std::string, std::string> previous(const GameSession& session) const override {
    const CardImpact::Facts facts = CardImpact::previous(session);
    return {facts.begin(), facts.end()};
  }
};

class GuideShopAdvice : public ShopAdvicePort {
 public:
  bool can_replace(const GameSession& game, int slot) const override { return ShopAdvice::can_replace(game, slot); }
  ComboRoute plan(const GameSession& session, const std::string& pin, const std::string& previous) const override {
    return ShopAdvice::plan(session, pin, previous);
  }
};

class GuideCardAdvice : public SkillGuidePort {
 public:
  int recommended(const GameSession& session, const ComboRoute& plan) const override {
    return SkillGuide::recommended(&session, plan);
  }
  std::string tip(const GameSession& session, int slot) const override { return SkillGuide::tip(&session, slot); }
  Summary summary(const std::string& skill_id) const override {
    const SkillSummary words = SkillGuide::summary(skill_id);
    return {words.role, words.effect};
  }
};

class SpeechLines : public HeroSpeechPort {
 public:
  void dismiss(engine::Node& parent) override { HeroSpeech::dismiss(parent); }
};

// The arena's hero preview filling the port. The hint sits on the port, so
// the host's tooltip (the large card clears it) is the one that shows.
class ArenaHeroPreview : public HeroPreviewPort {
 public:
  ArenaHeroPreview() {
    auto made = std::make_unique<HeroPreview>();
    made->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    made->set_tooltip_text("");
    set_tooltip_text(std::string(HeroPreview::TOOLTIP));
    _preview = add_child(std::move(made));
  }
  void set_hero(std::string_view hero_id) override { _preview->set_hero(hero_id); }
  void set_greeting(bool on) override {
    if (!on) _preview->skip_greeting();
  }

 private:
  HeroPreview* _preview = nullptr;
};

class ResultsRoundCard : public RoundCardPort {
 public:
  void remember(GameSession& session, std::string_view skill_id) override { RoundCard::remember(session, skill_id); }
};

}  // namespace

void ShopSeams::install() {
  ShopServices services = ShopServices::get();
  services.card_growth = std::make_shared<GuideCardGrowth>();
  services.card_impact = std::make_shared<GuideCardImpact>();
  services.shop_advice = std::make_shared<GuideShopAdvice>();
  services.hero_speech = std::make_shared<SpeechLines>();
  services.skill_guide = std::make_shared<GuideCardAdvice>();
  // The shop's backdrop is the stage the round's duels are fought on.
  services.arena_stage = [](int round, int living, int64_t seed) { return ArenaView::stage_for(round, living, seed); };
  services.round_card = std::make_shared<ResultsRoundCard>();
  services.guide_facts = [](const DuelRecord& duel) { return Guide::facts(duel); };
  services.make_guide = [] { return std::make_unique<ShopGuide>(); };
  services.make_hero_preview = [] { return std::make_unique<ArenaHeroPreview>(); };
  services.make_relic_draft = [] { return std::make_unique<RelicDraftOverlay>(); };
  services.show_profile = [](engine::Control& host, const GameSession& game, bool abilities_first,
                             ShopServices::ProfileClock clock) -> engine::Control* {
    return HeroLedger::_show(host, game, abilities_first, std::move(clock));
  };
  ShopServices::install(std::move(services));
  GameSheetSources::install();
}

}  // namespace velkor
