#pragma once

#include <cstdint>
#include <string_view>

namespace velkor {

// The seals, in the shop's order; `none` is a seat without a seal.
enum class SealId : uint8_t {
  none,
  fracture,
  eclipse,
  banish,
  bastion,
  freedom,
  antidote,
  echo,
  thorns,
  breath
};

// One seal a seat may set for the late rounds: its id, its Russian name and
// the detail of its duel moment, which holds "%s" for the amount the seal
// prevented, took or added, and the source key under which a duel counts
// what the seal did.
struct SealRecord {
  SealId code = SealId::none;
  std::string_view id;
  std::string_view name;
  std::string_view detail;
  std::string_view source;

  constexpr bool empty() const { return code == SealId::none; }
};

}  // namespace velkor
