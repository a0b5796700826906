/*
 * Fills the shop's ports with the guide, arena and screen classes, so the shop itself need not
 * know them. Most adapters pass a call straight on; the ledger band and the first-move kit also
 * keep state between calls. shop_services() gathers the adapters and factory functions into one
 * ShopServices value, and hover_words() does the same for the hover notes. The ShopSeams
 * constructor runs both and keeps the results together with the sheet and forecast sources.
 * Several factories hold references or pointers to the guide panels and screen links, which must
 * outlive the nodes made from them.
 */
#include "app/shop_seams.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/game_sheet_sources.h"
#include "app/hero_stats_forecast.h"
#include "app/shop_build_overlay.h"
#include "app/shop_guide.h"
#include "catalog/fork_paths.h"
#include "shop/quick_hover.h"
#include "guide/skill_notes.h"
#include "screens/hero_notes.h"
#include "arena/hero_preview.h"
#include "arena/familiar_view.h"
#include "arena/school_seal.h"
#include "guide/card_growth.h"
#include "guide/card_readout.h"
#include "guide/recipe_rune.h"
#include "guide/relic_result.h"
#include "guide/card_impact.h"
#include "guide/guide.h"
#include "guide/shop_advice.h"
#include "guide/skill_guide.h"
#include "guide/stat_forecast.h"
#include "arena/arena_view.h"
#include "screens/hero_abilities.h"
#include "screens/hero_ledger.h"
#include "screens/hero_speech.h"
#include "screens/hero_stats.h"
#include "screens/round_card.h"
#include "shop/awakening_picker.h"
#include "shop/ports/awakening_picker_port.h"
#include "shop/ports/card_growth_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/large_cards.h"
#include "shop/ports/hero_ledger_port.h"
#include "shop/ports/hero_preview_port.h"
#include "shop/ports/hero_speech_port.h"
#include "shop/ports/round_card_port.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/ports/skill_guide_port.h"
#include "shop/relic_draft_overlay.h"
#include "shop/replacement_forecast.h"
#include "shop/first_move.h"
#include "shop/path_dialog.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {

namespace {

class GuideCardGrowth : public CardGrowthPort {
 public:
  GrowthTable describe(const Participant& p, const std::vector<std::string>& schools,
                       std::string_view id) const override {
    // A card without growth data gives an empty table, so the caller needs no separate check for a
    // missing one.
    return CardGrowth::describe(p, schools, id).value_or(GrowthTable{});
  }
  std::optional<HeadlineMetric> headline(const GameSession& game, std::string_view id) const override {
    return CardReadout::describe(&game, id);
  }
};

class GuideCardImpact : public CardImpactPort {
 public:
  std::map<std::string, std::string> previous(const GameSession& session) const override {
    const CardImpact::Facts facts = CardImpact::previous(session);
    // The facts are copied into the port's own map type, which keeps CardImpact's type out of the
    // shop.
    return {facts.begin(), facts.end()};
  }
  std::string trace(const GameSession& session, const std::string& id) const override {
    return CardImpact::trace(&session, id);
  }
  std::string step(const GameSession& session, const std::string& id, const HeadlineMetric& readout) const override {
    return CardImpact::step(&session, id, readout);
  }
};

class GuideShopAdvice : public ShopAdvicePort {
 public:
  bool can_replace(const GameSession& game, int slot) const override { return ShopAdvice::can_replace(game, slot); }
  // The route made here is what next_step(), preview() and finishing_card() take back, so a caller
  // plans first and then asks about the plan.
  ComboRoute plan(const GameSession& session, const std::string& pin, const std::string& previous) const override {
    return ShopAdvice::plan(session, pin, previous);
  }
  std::string next_step(const GameSession& game, const ComboRoute& route) const override {
    return ShopAdvice::next_step(game, route);
  }
  OfferAdvice preview(const GameSession& game, const std::string& skill_id, const std::string& pin,
                      const ComboRoute& planned) const override {
    return ShopAdvice::preview(game, skill_id, pin, planned);
  }
  GoalClose finishing_card(const GameSession& game, const ComboRoute& route, int slot) const override {
    return ShopAdvice::finishing_card(game, route, slot);
  }
};

class GuideCardAdvice : public SkillGuidePort {
 public:
  int recommended(const GameSession& session, const ComboRoute& plan) const override {
    return SkillGuide::recommended(&session, plan);
  }
  std::string tip(const GameSession& session, int slot) const override { return SkillGuide::tip(&session, slot); }
  Summary summary(const std::string& skill_id) const override {
    // The guide's summary is repacked into the port's own type, with the role and the effect only.
    const SkillSummary words = SkillGuide::summary(skill_id);
    return {words.role, words.effect};
  }
  std::string detail(const std::string& skill_id, int star, int branch) const override {
    return SkillGuide::detail(skill_id, star, branch);
  }
  std::string bonus(const std::string& school, int tier) const override { return SkillGuide::bonus(school, tier); }
};

class SpeechLines : public HeroSpeechPort {
 public:
  void dismiss(engine::Node& parent) override { HeroSpeech::dismiss(parent); }
  void show_line(engine::Control& parent, const Participant& player, std::string_view event, int variant,
                 engine::Rect2 area) override {
    HeroSpeech::show_line(parent, player, event, variant, area);
  }
};

// The arena's hero preview filling the port. The hint sits on the port, so
// the host's tooltip (the large card clears it) is the one that shows.
class ArenaHeroPreview : public HeroPreviewPort {
 public:
  ArenaHeroPreview() {
    auto made = std::make_unique<HeroPreview>();
    made->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    // Cleared on the inner preview, which covers the whole port and would otherwise show its own
    // hint in place of the port's.
    made->set_tooltip_text("");
    set_tooltip_text(std::string(HeroPreview::TOOLTIP));
    // The port owns the preview as its child; the raw pointer kept here stays valid as long as
    // that child does.
    _preview = add_child(std::move(made));
  }
  void set_hero(std::string_view hero_id) override { _preview->set_hero(hero_id); }
  void set_greeting(bool on) override {
    // Only switching off has an effect. Passing true leaves the preview as it is and does not
    // bring back a skipped greeting.
    if (!on) _preview->skip_greeting();
  }

 private:
  HeroPreview* _preview = nullptr;
};

// The hero screens' attribute band on the large-card view, built through
// the view's own builders, and the guide's forecast quote drawn over it.
class LedgerBand : public HeroLedgerPort {
 public:
  // A fresh BandView is built for each call, while `_ledger` stays the same, so what one call
  // leaves in it is there for the next.
  void mount(LargeCards& view, const GameSession& game) override { _ledger.mount(_view(view), game); }
  void display(LargeCards& view) override { _ledger.display(_view(view)); }
  void preview(LargeCards& view, const GameSession& game, int slot) override {
    _ledger.preview(_view(view), game, slot);
  }
  // Returns true only when a quote was drawn. Without an "Attributes" control, or without a
  // forecast for the card, it draws nothing and returns false.
  bool quote(LargeCards& view, const GameSession& game, std::string_view id, int slot) override {
    auto* band = dynamic_cast<engine::Control*>(view.find_child("Attributes", false));
    if (band == nullptr) return false;
    std::optional<StatSnapshot> cached;
    // A stored forecast is used only for a real slot. With slot 2 and a stored entry for `id`,
    // that snapshot is passed on; with slot -1 the entry is ignored and `cached` stays empty.
    if (const auto found = _ledger._forecasts.find(id); slot >= 0 && found != _ledger._forecasts.end()) {
      cached = found->second;
    }
    // The quote is worked out against the ledger's current stats, so the ledger should have been
    // mounted for this game before.
    const std::optional<StatQuote> data = StatForecast::quote(game, id, slot, _ledger.current, cached);
    if (!data) return false;
    StatForecast::draw_quote(*band, *data, QUOTE_WIDTH, true);
    return true;
  }

 private:
  static constexpr int QUOTE_WIDTH = 445;

  // Wraps the view's own builders in the form the ledger expects. The ledger passes a rectangle
  // and the view takes four numbers: a rectangle at (10, 20) of size 300 × 40 becomes 10, 20, 300,
  // 40. The functions hold `view` by reference, so neither the result nor a copy of it may be used
  // after the view is gone.
  static BandView _view(LargeCards& view) {
    BandView band;
    band.parent = &view;
    band.plate = [&view](engine::Control& parent, engine::Rect2 r, engine::Color fill, engine::Color edge, int radius,
                         int border) {
      return view._plate(parent, r.position.x, r.position.y, r.size.x, r.size.y, fill, edge, radius, border);
    };
    band.txt = [&view](engine::Control& parent, std::string_view text, engine::Rect2 r, int px, engine::Color colour) {
      return view._txt(parent, text, r.position.x, r.position.y, r.size.x, r.size.y, px, colour);
    };
    band.button = [&view](engine::Control& parent, std::string_view text, engine::Rect2 r,
                          std::function<void()> action) {
      // `action` is the lambda's own copy, so it can be moved into the button.
      return view._button(parent, text, r.position.x, r.position.y, r.size.x, r.size.y, std::move(action));
    };
    band.fit = [](engine::Label& label, int px, int limit) { return LargeCards::_fit(label, px, limit); };
    band.show_attributes = [&view] {
      // The host is looked up at the moment of the call, not when the band is built, so a view
      // without a host simply does nothing.
      if (view.host != nullptr) view.host->_show_attributes();
    };
    return band;
  }

  // Holds the current stats and the stored forecasts that quote() reads. Sharing one band between
  // two views would mix their figures.
  HeroLedger _ledger;
};

// The first-move kit with the guide's card words.
class GuideFirstMove : public FirstMovePort {
 public:
  GuideFirstMove() {
    // The words are set up once and lent to each fill(). The role comes from the short guide
    // summary, the effect from the skill notes, which take the build into account.
    _words.role = [](const std::string& id) { return SkillGuide::summary(id).role; };
    _words.effect = [](const std::string& id, const std::vector<BuildEntry>& build) {
      return SkillNotes::describe(id, build, false).effect;
    };
  }
  std::unique_ptr<engine::Button> header() override { return FirstMove::header(); }
  void refresh(engine::Button& button, std::string_view chosen_id) override { FirstMove::refresh(button, chosen_id); }
  engine::Button* attach(engine::Control& card, bool active, std::function<void()> toggle) override {
    return FirstMove::attach(card, active, std::move(toggle));
  }
  std::string opening_note(const Participant& player, int round) const override {
    return FirstMove::opening_note(player, round);
  }
  void fill(engine::BoxContainer& column, const Participant& seat, Pick choose, Pick ritual, Pick share,
            const std::vector<TournamentSeat>& seats) override {
    // The three callbacks were taken by value, so they are moved on; `_words` is passed as it
    // stands and serves the next call too.
    FirstMove::fill(column, seat, std::move(choose), std::move(ritual), std::move(share), seats, _words);
  }
  std::string school_for(const Participant& ally) const override { return FirstMove::school_for(ally); }
  engine::Control* badge(engine::Control& parent, std::string_view school, engine::Vec2 point,
                         double size) override {
    return FirstMove::badge(parent, school, point, size);
  }
  void allies(engine::Control& strip, const Participant& player, const std::vector<TournamentSeat>& players,
              bool compact) override {
    FirstMove::allies(strip, player, players, compact);
  }
  void refresh_links(engine::Control& strip, const Participant& player,
                     const std::vector<TournamentSeat>& players) override {
    FirstMove::refresh_links(strip, player, players);
  }

 private:
  FirstMove::Words _words;
};

// The arena's seal, companion and hero figure on the branch dialog's stage.
PathStageArt arena_stage_art() {
  // Each entry is a function without captures, so the art holds no state and can be made anew for
  // each dialog.
  PathStageArt art;
  art.seal = [](engine::Canvas& canvas, engine::Vec2 at, std::string_view school, engine::Color hue, double progress,
                double radius, bool reduced) { SchoolSeal::draw(canvas, at, school, hue, progress, radius, reduced); };
  art.familiar = [](engine::Canvas& canvas, std::string_view hero, std::string_view motion, engine::Color accent,
                    double time) {
    // A temporary unit is filled with just the fields set here and painted at once. Nothing is
    // kept between frames, so the caller's `time` has to advance for the picture to move.
    FamiliarUnit unit;
    unit.familiar = std::string(hero);
    unit.source_key = "_familiar";
    unit.familiar_type = std::string(motion);
    FamiliarView::paint(canvas, unit, accent, time, 0.0);
  };
  art.figure = [](std::string_view hero) -> std::unique_ptr<engine::Control> {
    auto preview = std::make_unique<HeroPreview>();
    preview->set_hero(hero);
    // On the dialog's stage the hero stands without its greeting, and the next line takes away its
    // hover hint.
    preview->skip_greeting();
    preview->set_tooltip_text("");
    return preview;
  };
  art.strike = [](engine::Control& figure) {
    // The dialog knows the figure only as a plain control. The cast finds the hero preview made
    // above, and a control of another kind is left alone.
    if (auto* preview = dynamic_cast<HeroPreview*>(&figure)) preview->_attack();
  };
  return art;
}

class ResultsRoundCard : public RoundCardPort {
 public:
  void remember(GameSession& session, std::string_view skill_id) override { RoundCard::remember(session, skill_id); }
};

// The picker's badge on the shop's evolution button, and the ultimate's full
// text from the hero stats' ability sheet.
class PickerAwakening : public AwakeningPickerPort {
 public:
  void badge(engine::Button& button, const Participant& p, bool compact) override {
    AwakeningPicker::badge(button, p, compact);
  }
  std::string ultimate_total(const Participant& p, std::span<const std::string> schools) const override {
    // The full ability sheet is worked out and only its ultimate text is returned.
    return HeroStats::abilities(p, schools).ult;
  }
};

// The hover notes' words: the hero notes, the guide's card words and readouts.
QuickHover::Words hover_words() {
  QuickHover::Words words;
  words.hero = [](std::string_view hero, const std::vector<std::string>& blocked) {
    // The note is made for the hero with the blocked schools in mind, and three of its texts are
    // carried over.
    const HeroNote note = HeroNotes::describe(hero, blocked);
    return QuickHover::HeroWords{note.strength, note.upgrade, note.quip};
  };
  words.card = [](std::string_view id, std::span<const BuildEntry> build, bool offered,
                  std::span<const std::string> relics) {
    // Here the caller decides whether the card is on offer and which relics count, unlike the
    // first-move words, which pass false and no relics.
    const SkillWords said = SkillNotes::describe(id, build, offered, relics);
    return QuickHover::CardWords{said.effect, said.school, said.purchase};
  };
  words.metrics = [](const HeadlineMetric& readout) { return CardReadout::metrics(readout); };
  words.trigger = [](std::string_view id, int star, int branch) {
    // The star and branch first pick the form of the skill, and the trigger words are then read
    // from that form.
    return SkillNotes::_trigger(ForkPaths::skill(id, star, branch));
  };
  return words;
}

ShopServices shop_services(const GuideShopPort& guide_panels, ScreenLinks links) {
  // Starts from a copy of the current services, so an entry that is not set below keeps its
  // present value. The copy is returned, and the current services are not changed in this
  // function.
  ShopServices services = ShopServices::get();
  // The adapters held by shared pointer are single objects used by all holders of these services,
  // while the make_ entries below build a new object on each call.
  services.card_growth = std::make_shared<GuideCardGrowth>();
  services.card_impact = std::make_shared<GuideCardImpact>();
  services.shop_advice = std::make_shared<GuideShopAdvice>();
  services.hero_speech = std::make_shared<SpeechLines>();
  services.skill_guide = std::make_shared<GuideCardAdvice>();
  // The shop's backdrop is the stage the round's duels are fought on.
  services.arena_stage = [](int round, int living, int64_t seed) { return ArenaView::stage_for(round, living, seed); };
  services.round_card = std::make_shared<ResultsRoundCard>();
  services.awakening = std::make_shared<PickerAwakening>();
  services.guide_facts = [](const DuelRecord& duel) { return Guide::facts(duel); };
  // The panels are captured by reference, and each ShopGuide passes their address on to its Guide,
  // so they must outlive both.
  services.make_guide = [&guide_panels] { return std::make_unique<ShopGuide>(guide_panels); };
  services.make_hero_preview = [] { return std::make_unique<ArenaHeroPreview>(); };
  services.make_relic_draft = [] { return std::make_unique<RelicDraftOverlay>(); };
  // The links are copied, but they hold pointers, so the objects behind them must still live when
  // an overlay is opened.
  services.make_build_overlay = [links] { return std::make_unique<ShopBuildOverlay>(links); };
  services.first_move = std::make_shared<GuideFirstMove>();
  services.make_path_dialog = [] { return std::make_unique<PathDialog>(arena_stage_art()); };
  services.recipe_rune = [](engine::Canvas& canvas, engine::Vec2 centre, double radius, std::string_view recipe,
                            const SchoolCounts& counts) { RecipeRune::draw(canvas, centre, radius, recipe, counts); };
  services.relic_note = [](engine::Control& icon, ShopScreen& shop, const std::string& id, engine::Vec2 corner) {
    // The note reads the shop through these functions instead of taking values now. A simple view
    // opened after the icon was made is therefore seen the next time the note asks.
    RelicResult::ShopView view;
    view.screen = &shop;
    view.base_children = [&shop] { return shop._base_children; };
    // The simple view may not exist, so both functions that use it test the pointer first.
    view.simple_visible = [&shop] { return shop._simple != nullptr && shop._simple->is_visible(); };
    view.reset_heading = [&shop] {
      if (shop._simple != nullptr) shop._simple->_reset_heading();
    };
    view.show_seals = [&shop] { return shop._show_seals; };
    // The session is dereferenced at once, so the shop must already have one when the icon is
    // attached.
    RelicResult::attach(icon, std::move(view), *shop.session, id, corner);
  };
  // Each caller gets a band with a ledger of its own, so stored forecasts are not shared between
  // them.
  services.make_hero_ledger = [] { return std::make_shared<LedgerBand>(); };
  services.show_profile = [](engine::Control& host, const GameSession& game, bool abilities_first,
                             ShopServices::ProfileClock clock) -> engine::Control* {
    return HeroLedger::_show(host, game, abilities_first, std::move(clock));
  };
  services.forecast_plate = [](engine::Control& parent, const GameSession& game, const std::string& id, int slot,
                               int w) -> engine::Control* {
    // No stats or stored snapshot are passed here, unlike in the ledger band, so this quote rests
    // on the game, the card and the slot alone.
    const std::optional<StatQuote> quote = StatForecast::quote(game, id, slot);
    // Null tells the caller that there is nothing to forecast and no plate was added to `parent`.
    return quote ? StatForecast::draw_quote(parent, *quote, w, false) : nullptr;
  };
  return services;
}

}  // namespace

// The services keep a reference to this object's `_guide_panels`, so guides made through them must
// be gone before it is destroyed. The sheet and forecast sources are shared objects, made once
// here.
ShopSeams::ShopSeams(ScreenLinks links)
    : _services(shop_services(_guide_panels, links)),
      _hover(hover_words()),
      _sheets(std::make_shared<GameSheetSources>()),
      _forecast(std::make_shared<HeroStatsForecast>()) {}

}  // namespace velkor
