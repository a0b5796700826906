#pragma once

#include <string>

#include "core/signal.h"
#include "engine/node.h"

namespace velkor {

// The check for a newer Android package, a child of the screen that shows
// its offer. `check` asks once; `available` brings the version label and the
// download's size in MB. `download` opens the package (false when it could
// not), and `help` is the line to show then.
class PhoneUpdateChecker : public engine::Node {
 public:
  PhoneUpdateChecker() : Node("AndroidUpdate") {}

  virtual void check() = 0;
  virtual bool download() = 0;
  virtual std::string help() const = 0;

  Signal<const std::string&, int> available;
};

}  // namespace velkor
