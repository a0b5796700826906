#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/next_skill_state.h"
#include "arena/short_text.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/rect2.h"

namespace velkor {

namespace engine {
class Canvas;
class FlatBox;
}
class SkillPainting;
struct BattleEvent;
struct BattleSide;

// The small card under a hero panel that tells which of the hero's skills
// goes off next and how soon, with the ribbon of skills just cast. Ignores
// the mouse. The static operations serve the arena on their own.
class NextSkill : public engine::Control {
 public:
  // One just-cast skill on the ribbon: its id and its age in seconds.
  // A glow is over at GLOW_TIME.
  using CastGlows = SkillCastGlows;
  using RibbonId = ShortText<48>;  // a card id on the ribbon

  struct RibbonCast {
    std::string_view id;
    double age = 0.0;
  };

  static constexpr double GLOW_TIME = 0.68;  // a just-cast skill's time in the ribbon, s
  static constexpr engine::Rect2 ART{9, 7, 67, 46};
  static constexpr std::string_view LICH = "necro_lich";

  NextSkill();
  ~NextSkill() override;
  std::string_view class_name() const override { return "NextSkill"; }

  // Simulation steps covering `seconds`: max(0, ceil(s / TICK)), a hair of
  // rounding forgiven so that an exact multiple does not count one more.
  static int ticks(double seconds);
  // The side's next card, read from the simulation's side record; empty while
  // the hero is down or the side has no active card.
  static NextSkillState capture(const BattleSide& side);
  // The same, written over `state` (its strings keep their room).
  static void capture_into(NextSkillState& state, const BattleSide& side);
  // Which of the hero's own active cards a cast event is; "" for none.
  static std::string_view cast_id(const BattleSide& side, const BattleEvent& event);
  // The time-left text of a state: "4/4", the charge in percent, "Готово"
  // or seconds with one decimal after a comma, tenths rounded up.
  static std::string remaining(const NextSkillState& state);

  // Shows the card and updates the ribbon of just-cast skills (`casts`: skill
  // id to its age in seconds), drawn on the card's left when `left`, raised
  // above the skill-use card when `raised`; the cast `left_out` is not shown.
  void present(const NextSkillState& state, engine::Color accent, std::string_view who,
               const CastGlows& casts, bool left, bool reduced, bool raised = false,
               std::string_view left_out = {});
  void draw(engine::Canvas& canvas) override;
  // Makes the card's and the ribbon's pictures of every active skill of
  // `side` ahead of the frames that show them.
  void prepare(const BattleSide& side);
  // Renders the names of `side`'s active skills as a card `width` wide shows
  // them, ahead of the frames.
  static void ready_names(const BattleSide& side, double width);
  // Records and lays out every painting made, hidden as they are, each at
  // the largest size it shows at, so that the frame that first shows one
  // draws it in kept room.
  void ready_pictures(engine::Canvas& canvas);

  const NextSkillState& info() const { return _info; }
  const std::string& owner() const { return _owner; }
  const std::vector<RibbonId>& ribbon_ids() const { return _ribbon_ids; }
  engine::Rect2 ribbon_rect() const { return _ribbon; }
  double ribbon_alpha() const { return _ribbon_alpha; }
  // The picture made for `id`, or null before it was needed.
  const SkillPainting* picture(std::string_view id) const;
  const SkillPainting* ribbon_picture(std::string_view id) const;

 private:
  void take(const NextSkillState& state, engine::Color accent, std::string_view who);
  void update_ribbon(bool left, bool reduced, bool raised);
  void draw_heading(engine::Canvas& canvas, bool only_waiting, bool mark) const;
  void draw_ribbon(engine::Canvas& canvas) const;

  NextSkillState _info;
  std::vector<RibbonCast> _ribbon_casts;  // this frame's casts on the ribbon
  std::string _owner;
  engine::Color _accent;
  bool _has_accent = false;
  std::shared_ptr<engine::FlatBox> _border;
  std::map<std::string, SkillPainting*, std::less<>> _pictures;  // a SkillPainting::Kept
  std::map<std::string, SkillPainting*, std::less<>> _ribbon_pictures;  // a SkillPainting::Kept
  std::vector<RibbonId> _ribbon_ids;  // inline texts: the ribbon shrinks and grows without the heap
  engine::Rect2 _ribbon;
  double _ribbon_y = 0.0;
  double _ribbon_alpha = 0.0;
};

}  // namespace velkor
