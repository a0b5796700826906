/*
 * Shows a running vote on a borrowed button and gives the button back when the vote ends. The
 * timer's tick, a press and a new offer go through the same update, which either repaints the
 * texts or ends the vote. A non-empty offer id is the sign that a vote runs, so clearing it turns
 * the later calls into no-ops or plain presses.
 */
#include "team/team_reunion_action.h"

#include <algorithm>
#include <memory>

#include "engine/button.h"

namespace velkor {
namespace {

// The pattern with its first `marker` replaced by `value`.
std::string filled_in(std::string pattern, std::string_view marker, const std::string& value) {
  const std::size_t at = pattern.find(marker);
  if (at != std::string::npos) pattern.replace(at, marker.size(), value);
  return pattern;
}

}  // namespace

TeamReunionAction& TeamReunionAction::bind_button(engine::Button& target, const Value& offer, Normal normal,
                                                  Consent consent, const Clock& clock) {
  auto* action =
      target.add_child(std::make_unique<TeamReunionAction>(target, std::move(normal), std::move(consent), clock));
  target.pressed.connect(*action, [action] { action->press(); });
  if (offer.is_object() && !offer.empty()) {
    // The id must be in place first: refresh returns at once on an empty id and ends the vote on a
    // different one.
    action->_offer_id = get_string(offer, "id", "");
    action->refresh(offer);
  }
  return *action;
}

TeamReunionAction::TeamReunionAction(engine::Button& button, Normal normal, Consent consent, const Clock& clock)
    : engine::Timer(std::string(NAME)),
      _button(button),
      _fallback(std::move(normal)),
      _accept(std::move(consent)),
      _clock(clock),
      _original(button.text()),
      _hint(button.tooltip_text()) {
  set_wait_time(TICK);
  timeout.connect(*this, [this] { _update(); });
}

void TeamReunionAction::refresh(const Value& offer) {
  if (_offer_id.empty()) return;
  if (!offer.is_object() || get_string(offer, "id", "") != _offer_id) {
    _end();
    return;
  }
  const int64_t left = std::max<int64_t>(get_int(offer, "left", 0), 0);
  // The deadline only moves earlier. At clock 5000 with 10 s left it becomes 15000; a record at
  // 6000 that says 12 s would give 18000 and changes nothing.
  _deadline = std::min(_deadline, _clock.ticks_msec() + left * 1000);
  _votes = static_cast<int>(std::clamp<int64_t>(get_int(offer, "ready", 0), 0, TRIO));
  _agreed = get_bool(offer, "accepted", false);
  _names.clear();
  for (const Value& ally : get_array(offer, "allies")) {
    if (!_names.empty()) _names += ", ";
    _names += as_string(ally, "");
  }
  _update();
  // The update above ends the vote when no time is left, and the timer must not start again after
  // that.
  if (!_offer_id.empty()) start(TICK);
}

void TeamReunionAction::press() {
  // Catches a deadline that passed since the last tick, so a late press does the button's normal
  // work and sends no vote.
  _update();
  if (_offer_id.empty() || _agreed) {
    if (_fallback) _fallback();
    return;
  }
  if (_accept) _accept(_offer_id);
}

void TeamReunionAction::_update() {
  if (_offer_id.empty()) return;
  const int64_t remaining = _deadline - _clock.ticks_msec();
  // Rounds up, so 1 ms still shows 1 and 1001 ms shows 2; zero comes only at the deadline itself.
  const int64_t seconds = remaining <= 0 ? 0 : (remaining + 999) / 1000;
  if (seconds <= 0) {
    _end();
    return;
  }
  _button.set_text(filled_in(_agreed ? TEXT_AGREED : TEXT_VOTE, "%d", std::to_string(_votes)));
  _button.set_tooltip_text(filled_in(filled_in(TEXT_LEFT, "%s", _names), "%d", std::to_string(seconds)) + "\n" + TEXT_HOW);
}

void TeamReunionAction::_end() {
  stop();
  _offer_id.clear();
  _deadline = INT64_MAX;
  _agreed = false;
  _votes = 0;
  _button.set_text(_original);
  _button.set_tooltip_text(_hint);
}

}  // namespace velkor
