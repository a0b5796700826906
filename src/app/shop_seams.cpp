#include "app/shop_seams.h"

#include <map>
#include <memory>
#include <string>

#include "app/shop_guide.h"
#include "guide/card_growth.h"
#include "guide/card_impact.h"
#include "guide/guide.h"
#include "guide/shop_advice.h"
#include "screens/hero_speech.h"
#include "screens/round_card.h"
#include "shop/ports/card_growth_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/hero_speech_port.h"
#include "shop/ports/round_card_port.h"
#include "shop/ports/shop_advice_port.h"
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

class SpeechLines : public HeroSpeechPort {
 public:
  void dismiss(engine::Node& parent) override { HeroSpeech::dismiss(parent); }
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
  services.round_card = std::make_shared<ResultsRoundCard>();
  services.guide_facts = [](const DuelRecord& duel) { return Guide::facts(duel); };
  services.make_guide = [] { return std::make_unique<ShopGuide>(); };
  ShopServices::install(std::move(services));
}

}  // namespace velkor
