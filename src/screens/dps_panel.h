#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/panel_container.h"
#include "facts/result_facts.h"

namespace velkor {

// The statistics panel of one duel. It shows one side of a battle summary at
// a time, the viewing player's side (`my_side`, else 0) first: the hero's
// state, its damage and healing with their rates, and a breakdown of one
// measure (damage, healing or shield absorption) by source with each
// source's share, in pages. A button at its foot switches to the other side.
//
// Live mode shows a running duel (the host rebuilds it about every 0.22 s,
// so its tabs and pager act on press-down); final mode a finished one, with
// a few lines more, its buttons acting on release. Every rebuild replaces
// all content from the last summary and keeps the view choices (`_metric`,
// `_source_page` clamped to the pages there are, `_other_side`). A rebuild
// frees the very button whose signal runs it; the engine tolerates that.
// Missing fields take defaults; no input is refused.
class DpsPanel : public engine::PanelContainer {
 public:
  // One measure of the breakdown, by `_metric`.
  struct Metric {
    std::string_view key;
    std::string_view tab;
    engine::Color tint;
    std::string_view hover;
    std::string_view heading;
    std::string_view none_live;
    std::string_view none_final;
  };
  static const std::array<Metric, 3> METRICS;
  static constexpr std::string_view DEFAULT_TITLE = "БОЕВАЯ СТАТИСТИКА";
  static constexpr int PAGE_ROWS = 6;
  static constexpr int RITUAL_PAGE_ROWS = 5;

  DpsPanel();
  std::string_view class_name() const override { return "DpsPanel"; }

  void configure(bool p_live = true, std::string_view p_title = DEFAULT_TITLE);
  // Keeps the applied-damage copy of `p_summary` (the caller's record is not
  // changed) and rebuilds.
  void set_summary(const Value& p_summary);
  // Replaces all content from the kept summary.
  void rebuild();

  DisplaySummary summary;
  bool is_live = true;
  std::string title_text{DEFAULT_TITLE};
  bool _other_side = false;
  int _metric = 0;
  int _source_page = 0;

  // "%d%%" of value over total, halves away from zero; "—" when total <= 0.
  static std::string share(double value, double total);
  // The side shown: `my_side` (default 0), or the other one.
  int _active_side() const;

 protected:
  void on_enter_tree() override;

 private:
  void _build_header(engine::BoxContainer& content) const;
  void _build_identity(engine::BoxContainer& content, const Value& side) const;
  void _build_health(engine::BoxContainer& content, const Value& side, int index) const;
  void _build_rates(engine::BoxContainer& content, const Value& side) const;
  void _build_extras(engine::BoxContainer& content, const Value& side, const Value& other) const;
  void _build_tabs(engine::BoxContainer& content);
  void _build_breakdown(engine::BoxContainer& content, const Value& side);
  void _build_pager(engine::BoxContainer& content, int pages);
  void _build_rival_switch(engine::BoxContainer& content, const Value& other);
  // Live buttons act on press-down.
  engine::Button* _act(engine::Button& button) const;
  void _apply_frame();
};

}  // namespace velkor
