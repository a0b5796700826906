#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/participant.h"
#include "engine/draw_command.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "screens/fake_duel_arena.h"

namespace velkor {

// One drawn text: what, where (pen on the baseline), how large, in what colour.
struct DrawnText {
  std::string text;
  engine::Vec2 at;
  int size = 0;
  engine::Color color;
};

// What an item draws, recorded outside any frame.
inline std::vector<DrawnText> texts_drawn(engine::CanvasItem& item, engine::DrawCommand::List* keep = nullptr) {
  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  item.draw(canvas);
  canvas.end_record();
  std::vector<DrawnText> out;
  for (const engine::DrawCommand* c : list.of_kind(engine::DrawKind::text)) {
    out.push_back({std::string(list.text(*c)), list.points(*c)[0], c->size, c->color});
  }
  if (keep) *keep = list;
  return out;
}

inline Value json(const char* text) { return Value::parse(text); }

inline const DrawnText* find_text(const std::vector<DrawnText>& texts, std::string_view text) {
  for (const DrawnText& t : texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

inline Participant duel_seat(int64_t id, const std::string& hero_id, const std::string& name) {
  Participant seat;
  seat.id = id;
  seat.name = name;
  seat.hero_id = hero_id;
  seat.level = 3;
  return seat;
}

inline const std::vector<std::string>& duel_schools() {
  static const std::vector<std::string> schools = {"fire",  "ice",       "poison", "shadow",
                                                   "light", "lightning", "necro",  "blood"};
  return schools;
}

// A real duel from a fixed seed over the fake arena, with the host's loop of
// the battle screen: each frame the engine runs the frame time times the
// speed, its events go to the arena, and the meters sample after every
// hand-over that had events.
class DuelHudFixture : public engine::GuiFixture {
 protected:
  static constexpr int64_t SEED = 4242;

  DuelHudFixture() {
    arena = add<FakeDuelArena>();
    duel.configure(duel_seat(0, "ignis", "Ярослава"), duel_seat(1, "vlad", "Остромир"), duel_schools(), SEED, 8);
    arena->set_engine(&duel);
  }

  // One frame of the battle screen and the tree.
  void frame(double delta = 0.05) {
    if (!arena->paused()) duel.update(delta * arena->visual_speed());
    const std::vector<BattleEvent> events = duel.drain_events();
    arena->consume_events(events);
    if (!events.empty()) on_hand_over();
    driver.step(delta);
  }
  virtual void on_hand_over() {}

  BattleEngine duel;
  FakeDuelArena* arena = nullptr;
};

}  // namespace velkor
