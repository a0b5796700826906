#pragma once

#include <functional>
#include <memory>

namespace velkor {

class ClanView;
class RecoveryDialog;
class ReviewDialog;
class SeasonView;

// Where the online screen gets its side pages: the seasons and accounts
// modules install their makers at start-up, tests install fakes. A page
// whose maker is not installed does not open.
class SidePages {
 public:
  struct Makers {
    std::function<std::unique_ptr<SeasonView>()> season;
    std::function<std::unique_ptr<ClanView>()> clan;
    std::function<std::unique_ptr<ReviewDialog>()> review;
    std::function<std::unique_ptr<RecoveryDialog>()> recovery;
  };

  // Replaces every maker; Makers{} uninstalls them all.
  static void install(Makers makers);

  static std::unique_ptr<SeasonView> season();
  static std::unique_ptr<ClanView> clan();
  static std::unique_ptr<ReviewDialog> review();
  static std::unique_ptr<RecoveryDialog> recovery();

 private:
  static Makers& makers();
};

}  // namespace velkor
