#pragma once

#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

// The profile-and-season view as the online screen drives it: sections
// ("month", "profile", "history", "mastery", "constellation", ...), the
// requests it asks the screen to send, and the local answers the screen gives
// when the link cannot take them. The seasons module provides the view
// through SidePages.
class SeasonPage : public engine::Control {
 public:
  using engine::Control::Control;

  Signal<> dismissed;
  Signal<std::string, std::string> report_requested;  // kind ("player" or "clan"), name
  Signal<> recovery_requested;
  Signal<std::string, std::string> progress_equip;    // slot, id
  Signal<> guild_requested;
  Signal<Value> mail_request;                         // the packet to send
  Signal<std::string> frame_requested;                // frame id
  Signal<> months_requested;
  Signal<std::string> archive_request;                // "chronicle_solo", "chronicle_cup", "chronicle", "team_report"

  // Set before setup: the view waits for its first season data; the
  // profile section opens its mail dialog once.
  bool awaiting_profile = false;
  bool android_mail_once = false;
  // The board mode ("solo" or "team") to show after the first refresh of
  // the month period; the screen applies and clears it.
  std::string initial_mode;

  // `finished`: the view sits over a final page and its back button returns there.
  virtual void setup(std::string_view nick, const Value& source, std::string_view section, bool finished) = 0;
  virtual void choose(std::string_view section) = 0;
  virtual std::string section() const = 0;
  virtual void choose_mode(std::string_view mode) = 0;
  virtual void refresh(const Value& msg) = 0;
  // The lobby's data carry a season revision other than the one shown: a
  // fresh {"type": "season"} is due.
  virtual bool needs_update(const Value& data) const = 0;
  // Tries a reward on in the constellation section.
  virtual void try_on(int index, std::string_view id) = 0;

  // The server's answer to an equip request: the saved progress.
  virtual void progress_result(const Value& progress) = 0;
  // Local answers, and the server's refusals.
  virtual void progress_error(std::string_view message) = 0;
  virtual void mail_result(const Value& result) = 0;
  virtual void frame_error(std::string_view message) = 0;
  virtual void months_failed() = 0;
};

}  // namespace velkor
