#pragma once

#include <array>
#include <string>
#include <string_view>

#include "arena/arena_view.h"

namespace velkor {

// The three-against-three arena: the arena view with six fighters on the
// team field. Seats 0 to 2 (team 0) face right, seats 3 to 5 face left.
// Each team's heroes stand in three ranks by their distance from the middle
// of the field (front, middle, back), and a figure's height follows its
// rank, taller heroes a little more. A joint strike ("combo" aid) flashes a
// fusion on its target in the striker's and the partner's colours and names
// the strike over it; a bond shows its name over the hero it helped. Both
// captions keep off the heroes' plates. Every hero carries a name plate
// over its head; the duel's two hero panels give way to the team battle's
// own lives and plates. At the end every living hero of the winning team is
// crowned, and `victory()` is that team.
//
// An absent seat (out of the match) has no place on the field: its hero's
// position is the zero point and it draws nothing.
class TeamArena : public ArenaView {
 public:
  static constexpr std::array<double, 3> RANK_HEIGHTS = {291.0, 277.0, 249.0};  // front, middle, back
  static constexpr double TALL_SCALE = 1.055;
  static constexpr double FIELD_WIDTH = 1920.0;
  static constexpr double FUSION_LIFE = 0.47;
  static constexpr double NOTICE_GAP = 8.0;  // between two notices of one team
  static constexpr double CROWN_GAP = 180.0;
  static constexpr double RUNE_RADIUS = 17.0;
  static constexpr int SIDES = 6;

  TeamArena();
  std::string_view class_name() const override { return "TeamArena"; }

  // A figure's height: its rank's (0 front, 1 middle, 2 back), taller for
  // the tall heroes.
  static double figure_height(std::string_view hero_id, int rank);
  // The rank of a side's hero in its team (0 front) by its field position;
  // -1 for an absent or unknown side.
  int rank_of(int side) const;

  void set_engine(const BattleEngine* bound) override;

  // The seat the player watches (its skill cards, its announcements); the
  // viewer's seat when below 0.
  int focused_seat = -1;
  // -1 until the end is shown, then the winning team.
  int victory() const { return scenery.victory; }
  // A team plate's size (larger on phones), and a seat's plate ink: the
  // player's own, a team-mate's or a rival's.
  Vec2 plate_size() const;
  Color plate_ink(int side) const;

 protected:
  Vec2 _field_point(FieldPosition p) const override;
  Vec2 _unit_pos(int uid) const override;
  int _watched_side() const override;
  int _facing(int side) const override;
  Color _side_ink(int side) const override;
  void _handle_event(const ScheduledEvent& event) override;
  // The duel's two hero panels would show seats 0 and 1 as friend and foe;
  // the team battle shows both teams' lives and a plate per hero around the
  // field instead, so neither the panels nor their tooltips are drawn here.
  void _draw_hero_panels(Canvas& canvas) override;
  // Team-mates are friends; without a viewer the first team is.
  bool _friendly(int side) const override;
  // The viewer's team keeps the left column of notices and the rivals the
  // right one; a second notice of one team stands under the first.
  Rect2 _notice_box(int side) const override;
  std::string _tooltip_text(Vec2 point) const override;
  // A plate over each of the six heroes, in the team size, nowhere held to
  // a half of the field (team_arena_plates.cpp).
  void _arrange_tags() override;
  void _nameplate(Canvas& canvas, const BattleUnit& unit) override;

 private:
  // The figures of all six heroes at their ranks' heights.
  void _make_team_figures();
  void _show_aid(const ArenaEvent& event);
  void _show_end(const ArenaEvent& event);
};

}  // namespace velkor
