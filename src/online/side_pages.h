#pragma once

#include "core/scoped_install.h"

#include <functional>
#include <memory>

namespace velkor {

class ClanPage;
class RecoveryPage;
class ReviewPage;
class SeasonPage;

// Where the online screen gets its side pages: the seasons and accounts
// modules install their makers at start-up, tests install fakes. A page
// whose maker is not installed does not open.
class SidePages {
 public:
  struct Makers {
    std::function<std::unique_ptr<SeasonPage>()> season;
    std::function<std::unique_ptr<ClanPage>()> clan;
    std::function<std::unique_ptr<ReviewPage>()> review;
    std::function<std::unique_ptr<RecoveryPage>()> recovery;
  };

  // Replaces every maker; Makers{} uninstalls them all.
  static void install(Makers makers);
  static Makers installed() { return makers(); }
  // `makers` installed until the scope ends, then the ones before them again.
  using Scope = ScopedInstall<Makers, &SidePages::installed, &SidePages::install>;

  static std::unique_ptr<SeasonPage> season();
  static std::unique_ptr<ClanPage> clan();
  static std::unique_ptr<ReviewPage> review();
  static std::unique_ptr<RecoveryPage> recovery();

 private:
  static Makers& makers();
};

}  // namespace velkor
