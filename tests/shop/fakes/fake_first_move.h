#pragma once

#include <memory>
#include <string>

#include "engine/button.h"
#include "shop/ports/first_move_port.h"

namespace velkor {

// A plain first-move button with the caption's shape, and a sheet page that
// keeps the callbacks it was given for the test to press.
class FakeFirstMove : public FirstMovePort {
 public:
  Pick choose;
  Pick ritual;
  Pick share;
  int fills = 0;
  std::unique_ptr<engine::Button> header() override { return std::make_unique<engine::Button>("", "FirstMove"); }
  void refresh(engine::Button& button, std::string_view chosen_id) override {
    button.set_text("Первый ход   ·   " + (chosen_id.empty() ? std::string("Авто") : std::string(chosen_id)) + "   ›");
  }
  // A plain "PrepareFirst" button on the card, keeping the toggles asked for.
  engine::Button* attach(engine::Control& card, bool active, std::function<void()> toggle) override {
    auto button = std::make_unique<engine::Button>(active ? "Первым ✓" : "Первым", "PrepareFirst");
    button->pressed.connect(card, std::move(toggle));
    return card.add_child(std::move(button));
  }
  std::string opening_note(const Participant& /*player*/, int round) const override {
    return round >= 9 ? "Первый удар решает" : "";
  }
  void fill(engine::BoxContainer& /*column*/, const Participant& /*seat*/, Pick p_choose, Pick p_ritual, Pick p_share,
            const std::vector<TournamentSeat>& /*seats*/) override {
    ++fills;
    choose = std::move(p_choose);
    ritual = std::move(p_ritual);
    share = std::move(p_share);
  }
  std::string school_for(const Participant& ally) const override {
    return get_string(ally.extra, "opening_school", "");
  }
  engine::Control* badge(engine::Control& parent, std::string_view /*school*/, engine::Vec2 point,
                         double size) override {
    auto made = std::make_unique<engine::Control>("OpeningSchool");
    made->set_position(point);
    made->set_size({size, size});
    return parent.add_child(std::move(made));
  }
  void allies(engine::Control& strip, const Participant& /*player*/, const std::vector<TournamentSeat>& players,
              bool /*compact*/) override {
    strip.set_accessible_name("allies " + std::to_string(players.size()));
  }
  void refresh_links(engine::Control& /*strip*/, const Participant& /*player*/,
                     const std::vector<TournamentSeat>& /*players*/) override {
    ++link_refreshes;
  }
  int link_refreshes = 0;
};

}  // namespace velkor
