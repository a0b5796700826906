#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/clock.h"
#include "core/value.h"
#include "engine/timer.h"

namespace velkor::engine {
class Button;
}

namespace velkor {

// The stay-together vote on the "Ещё матч" button of the 3 × 3 results and
// cup pages. While the server offers the trio a vote (a `RegroupOffer`), the
// button shows the votes and counts the seconds down four times a second; a
// press sends the player's yes. Once the player agreed, or when no vote runs,
// the button does what it always does. At the deadline, or when a lobby
// record brings another offer or none, the button gets its own text and
// tooltip back.
//
// The timer is a child of the button it takes over, named "Reunion" so that
// the online screen finds it in the screen in front; it lives as long as the
// button. Time is the injected clock's monotonic milliseconds.
class TeamReunionAction final : public engine::Timer {
 public:
  static constexpr std::string_view NAME = "Reunion";
  static constexpr double TICK = 0.25;
  static constexpr int TRIO = 3;
  static constexpr const char* TEXT_VOTE = "Остаться втроём  ·  %d/3";
  static constexpr const char* TEXT_AGREED = "В лобби  ·  %d/3";
  static constexpr const char* TEXT_LEFT = "%s  ·  Осталось %d с";
  static constexpr const char* TEXT_HOW = "Когда все согласятся, вы останетесь в одной группе. Поиск запускается отдельно.";

  using Normal = std::function<void()>;
  using Consent = std::function<void(const std::string& offer_id)>;

  // Takes over `target`: its press now comes here; `normal` is what it did
  // before, `consent` sends the yes vote for an offer id. With a non-empty
  // `offer` the vote starts at once. The button owns the timer.
  static TeamReunionAction& bind_button(engine::Button& target, const Value& offer, Normal normal, Consent consent,
                                        const Clock& clock = Clock::machine());

  TeamReunionAction(engine::Button& button, Normal normal, Consent consent, const Clock& clock);

  // A newer offer from the server; null or {} when it has none.
  void refresh(const Value& offer);
  // The button's press.
  void press();

  const std::string& offer_id() const { return _offer_id; }
  bool agreed() const { return _agreed; }
  int votes() const { return _votes; }

 private:
  void _update();
  void _end();

  engine::Button& _button;
  Normal _fallback;
  Consent _accept;
  const Clock& _clock;
  std::string _offer_id;
  int64_t _deadline = INT64_MAX;  // monotonic milliseconds
  std::string _original;
  std::string _hint;
  bool _agreed = false;
  int _votes = 0;
  std::string _names;
};

}  // namespace velkor
