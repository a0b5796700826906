#pragma once

#include <string>

#include "core/value.h"
#include "server/services/server_service.h"

namespace velkor {

// The packets that keep a free player's lobby screen current: the lobby
// record with its profile fields, the preview lobby of preview sockets and
// the account page's lobby, sent at sign-in, after requests and at every
// pulse.
class LobbyService final : public ServerService {
 public:
  std::string_view name() const override { return "lobby"; }
  std::vector<PollStep> steps() const override { return {PollStep::pulse_visitors, PollStep::pulse_player}; }

  void run(PollStep step, double dt) override;
  void pulse_player(const std::string& key) override;

  // Builds and sends the key's lobby packet; nothing when it has none
  // (offline, seated, restricted and not returning).
  void lobby(const std::string& key);
  // The account page's lobby of one visitor key.
  void access_lobby(const std::string& visitor_key);
  // The profile fields of an account (`_profile`).
  Value profile(const std::string& key, bool with_modes);
  // The lobby record of a free player, as `lobby` would send it.
  Value lobby_record(const std::string& key);

 private:
  Value _preview_lobby(const std::string& key);
  // The invitation's part of the lobby record.
  void _invitation(const std::string& key, const Value& group, Value& record);
};

}  // namespace velkor
