#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/control.h"
#include "engine/node_ref.h"
#include "run/duel_record.h"

namespace velkor {

// The rival candle of the seat strip: its flame takes the colour of the
// school that led the rival's build at the last meeting, and its caption
// says so in the portrait's tooltip.
class TavernMarks {
 public:
  struct CandleInfo {
    std::string school;   // the leading school, "" when none leads
    std::string caption;  // the tooltip line
  };

  // A small drawn candle named "RivalCandle", 26 x 42, laid over the lower
  // left edge of the portrait it is added to. It ignores the pointer.
  class Candle : public engine::Control {
   public:
    static constexpr engine::Vec2 SIZE = {26.0, 42.0};
    static constexpr engine::Color NO_LEADER = engine::Color::hex(0xffb459ff);

    explicit Candle(std::string school = "");
    std::string_view class_name() const override { return "Candle"; }
    const std::string& school() const { return _school; }
    // The flame's colour: the leading school's colour, else warm orange.
    engine::Color tint() const;
    void draw(engine::Canvas& canvas) override;

   private:
    std::string _school;
  };

  // The thread from a giver's portrait to the portrait it aids: added to the
  // giver's portrait, it paints a sagging line from below the giver's centre
  // to below the target's, follows both portraits while it lives, fades over
  // its last 0.35 s (not with reduced effects) and then frees itself. It
  // ignores the pointer and paints nothing when the two ends are less than
  // 40 px apart horizontally or the target is gone.
  class SupportThread : public engine::Control {
   public:
    static constexpr double DROP = 27.0;
    static constexpr double MIN_SPAN = 40.0;
    static constexpr double SAG = 12.0;
    static constexpr int POINTS = 25;
    static constexpr double FADE = 0.35;

    SupportThread(engine::Control& target, double seconds);
    std::string_view class_name() const override { return "SupportThread"; }
    // The path in this control's coordinates; empty when nothing is painted.
    std::vector<engine::Vec2> path() const;
    double left() const { return _left; }
    void draw(engine::Canvas& canvas) override;

   protected:
    void process(double delta) override;

   private:
    engine::NodeRef<engine::Control> _target;
    double _left = 0.0;
    double _fade = 0.0;
  };

  TavernMarks() = delete;

  // `prior`: the player's last duel against the seat, or none when the two
  // never met. Ids outside the catalogue and repeated ids are skipped; a
  // school leads only with a count strictly above every other.
  static CandleInfo candle_info(const std::optional<DuelRecord>& prior);
};

}  // namespace velkor
