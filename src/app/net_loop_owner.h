#pragma once

#include <memory>

#include "net/transport/net_loop.h"

namespace velkor {

// Holds the process's network loop for Main. Main derives from it before its
// node base, so the loop is made before and destroyed after every child node:
// a screen's client or home server still on the loop is freed while the loop
// lives, however the tree is torn down.
class NetLoopOwner {
 protected:
  std::unique_ptr<NetLoop> _net = std::make_unique<NetLoop>();
};

}  // namespace velkor
