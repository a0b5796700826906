/*
 * Keeps values in the session's _named map by name: storing overwrites a present entry, reading an
 * absent one returns a copy of the caller's fallback, and removing an absent one changes nothing.
 */
#include "run/game_session.h"

namespace velkor {

void GameSession::set_named(std::string_view name, Value value) {
  const auto found = _named.find(name);
  if (found != _named.end()) {
    found->second = std::move(value);
  } else {
    _named.emplace(std::string(name), std::move(value));
  }
}

Value GameSession::named(std::string_view name, const Value& fallback) const {
  const auto found = _named.find(name);
  return found != _named.end() ? found->second : fallback;
}

bool GameSession::has_named(std::string_view name) const { return _named.find(name) != _named.end(); }

void GameSession::remove_named(std::string_view name) {
  const auto found = _named.find(name);
  if (found != _named.end()) _named.erase(found);
}

}  // namespace velkor
