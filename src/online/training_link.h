#pragma once

#include "core/scoped_install.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/value.h"

namespace velkor {

// The online screen's way to a local 3 × 3 practice table: the player as seat
// 0 against five computer seats, run on this machine with no server. The team
// mode provides the table; the game installs its maker at start-up, and tests
// install a fake.
//   auto link = TrainingLink::make();          // null while none is installed
//   Value first = link->start("Астра", -1, true);
//   Value change = link->poll(delta);          // {} when nothing changed
class TrainingLink {
 public:
  using Maker = std::function<std::unique_ptr<TrainingLink>()>;

  virtual ~TrainingLink() = default;

  // A fresh table for `nickname`; a random seed when `seed` is below 0;
  // `animated`: the computer seats pick their heroes one by one as time
  // passes. Answers the first team snapshot (type "match").
  virtual Value start(std::string_view nickname, int64_t seed, bool animated) = 0;
  // Advances the table by `delta` seconds: {} when nothing changed or the
  // table is finished, a full snapshot (type "match") after a change of phase
  // or turn, otherwise a clock record.
  virtual Value poll(double delta) = 0;
  // Acts for seat 0 and answers the new snapshot with its `answer`.
  virtual Value submit(std::string_view verb, const Value& value) = 0;

  // The maker the game runs with; an empty one uninstalls it.
  static void install(Maker maker);
  static Maker installed_maker();
  // `maker` installed until the scope ends, then the one before it again.
  using Scope = ScopedInstall<Maker, &TrainingLink::installed_maker, &TrainingLink::install>;
  static bool available();
  static std::unique_ptr<TrainingLink> make();
};

}  // namespace velkor
