/*
 * Puts the guide, the heroes, the finish replay and the duel comparison behind the link interfaces
 * that the screens call. The adapters hold no game state: each call hands its arguments on to the
 * class that knows the answer. Two of them lean on another: the hero answers pass the figure link
 * to each sheet, and the duel reviews pass the guide link to each comparison. ScreenSeams owns all
 * five, so the references between them hold as long as it lives.
 */
#include "app/screen_seams.h"

#include <memory>

#include "arena/hero_preview.h"
#include "guide/card_impact.h"
#include "guide/guide.h"
#include "guide/skill_notes.h"
#include "screens/duel_compare.h"
#include "screens/finish_replay.h"
#include "screens/hero_quips.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_speech.h"

namespace velkor {

namespace {

class GuideAnswers : public GuideLink {
 public:
  std::string facts(const DuelRecord& duel) const override { return Guide::facts(duel); }

  HistoryOverlay open_history(engine::Control& screen, const GameSession& game, std::string_view mode) override {
    Guide* guide = screen.add_new<Guide>();
    // Set before open(), so the guide already knows the mode when it builds the history page.
    guide->history_mode = std::string(mode);
    // Nothing listens to its decisions, so the guide only reads the run.
    guide->open("history", const_cast<GameSession*>(&game));
    // Both pointers are borrowed: the guide belongs to `screen`, and the caller must not use them
    // after it is freed.
    return {guide, guide->time_label};
  }

  SkillWords describe(std::string_view card_id, std::span<const BuildEntry> build) const override {
    // The false says that the card is not on offer, so the words are those for a card outside the
    // shop's offers.
    return SkillNotes::describe(card_id, build, false);
  }

  Value own_side(const Value& summary, const Participant& seat) const override {
    return CardImpact::_own_side(summary, seat);
  }
};

class HeroAnswers : public HeroLink {
 public:
  // Keeps a reference only, so the figure link must outlive this object.
  explicit HeroAnswers(HeroFigureLink& figures) : _figures(figures) {}

  std::string line(std::string_view hero_id, std::string_view event, int variant) const override {
    return HeroQuips::line(hero_id, event, variant);
  }
  std::string result_event(const SideSummary& side, bool victory, int round) const override {
    return HeroSpeech::result_event(side, victory, round);
  }
  int next_variant(std::string_view hero_id, std::string_view event, int round) override {
    return HeroSpeech::next_variant(hero_id, event, round);
  }
  std::string wrap(const engine::Font& font, std::string_view phrase, double width, int px) const override {
    return HeroSpeech::_wrap(font, phrase, width, px);
  }
  engine::Control* result(engine::Control& parent, const GameSession& game, bool victory, engine::Rect2 area,
                          double duration) override {
    return HeroSpeech::result(parent, game, victory, area, duration);
  }
  void dismiss(engine::Node& parent) override { HeroSpeech::dismiss(parent); }
  std::unique_ptr<engine::Control> make_sheet(std::string_view hero_id, int level,
                                              const std::vector<std::string>& blocked_schools,
                                              bool picking) override {
    // The figure link goes along so that the sheet can stand a hero figure without knowing the
    // arena's classes.
    return HeroScrollCard::make_sheet(hero_id, level, blocked_schools, picking, &_figures);
  }

 private:
  HeroFigureLink& _figures;
};

// The hero sheet's figure is the arena's clickable hero preview.
class HeroFigures : public HeroFigureLink {
 public:
  std::unique_ptr<engine::Control> make_figure(std::string_view hero_id, double height) override {
    auto preview = std::make_unique<HeroPreview>();
    // The width is three quarters of the height: a height of 400 reserves 300 × 400.
    preview->set_custom_minimum_size(engine::Vec2(height * 0.75, height));
    preview->set_hero(hero_id);
    return preview;
  }
};

// The results pages replay the player's last finish.
class FinishReplays : public ReplayLink {
 public:
  bool available(const GameSession& game) const override { return FinishReplay::available(game); }
  void open_saved(engine::Control& screen, GameSession& game) override { FinishReplay::open_saved(screen, game); }
};

// The battle screen's result overlay opens the finish replay and the what-if.
class DuelReviews : public DuelReviewLink {
 public:
  // The guide link is borrowed, and its address is passed to each comparison opened below.
  explicit DuelReviews(const GuideLink& guide) : _guide(guide) {}

  void remember(GameSession& game, const BattleEngine& engine, int stage) override {
    FinishReplay::remember(game, engine, stage);
  }
  void open_replay(engine::Control& host, GameSession& game, const BattleEngine& engine, int stage) override {
    FinishReplay::open_duel(host, game, engine, stage);
  }
  bool compare_available(const GameSession& game, const BattleEngine& engine) const override {
    // The same game and engine are later given to open_compare(), so a caller can ask here before
    // it offers the button.
    return DuelCompare::available(&game, &engine);
  }
  void open_compare(engine::Control& host, GameSession& game, const BattleEngine& engine) override {
    DuelCompare::open_duel(host, game, engine, &_guide);
  }

 private:
  const GuideLink& _guide;
};

}  // namespace

// Members are made in the order the class declares them, not the order written here. `_figures`
// must stay declared before `_hero`, and `_guide` before `_reviews`, or a null pointer would be
// dereferenced. Destruction runs backwards, so each borrower goes before what it borrows.
ScreenSeams::ScreenSeams()
    : _guide(std::make_unique<GuideAnswers>()),
      _figures(std::make_unique<HeroFigures>()),
      _hero(std::make_unique<HeroAnswers>(*_figures)),
      _replays(std::make_unique<FinishReplays>()),
      _reviews(std::make_unique<DuelReviews>(*_guide)) {}

}  // namespace velkor
