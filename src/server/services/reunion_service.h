#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "server/services/server_service.h"

namespace velkor {

// The stay-together offers after a 3 × 3 match (`TeamReunion`).
class ReunionService : public ServerService {
 public:
  std::string_view name() const override { return "reunion"; }

  // "regroup": the offer's members when the vote changed it, else nothing.
  virtual std::vector<std::string> vote(const std::string& key, const Value& request) = 0;
  // The key's open offer (`RegroupOffer`), null when none.
  virtual Value info(const std::string& key) const = 0;
};

// Reunions before their service exists: no offer is ever open.
class VacantReunionService final : public ReunionService {
 public:
  std::vector<std::string> vote(const std::string&, const Value&) override { return {}; }
  Value info(const std::string&) const override { return Value(); }
};

}  // namespace velkor
