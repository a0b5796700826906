#pragma once

#include "core/scoped_install.h"

namespace velkor {

// The one process-wide instance of a link to a subsystem that another part
// of the program owns: the start-up code installs its adapter, tests install
// a fake, and the screens ask instance() (null while none is installed, in
// which case they leave out what only that subsystem can give). The instance
// is not owned here and must outlive its use.
template <typename Link>
class ProcessLink {
 public:
  static Link* instance() { return slot(); }
  static void install(Link* link) { slot() = link; }

  // `link` installed until the scope ends, then the one before it again.
  using Scope = ScopedInstall<Link*, &ProcessLink::instance, &ProcessLink::install>;

 private:
  static Link*& slot() {
    static Link* link = nullptr;
    return link;
  }
};

}  // namespace velkor
