#include "online/side_pages.h"

#include <utility>

#include "online/clan_view.h"
#include "online/recovery_dialog.h"
#include "online/review_dialog.h"
#include "online/season_view.h"

namespace velkor {

namespace {

template <class Page>
std::unique_ptr<Page> made(const std::function<std::unique_ptr<Page>()>& maker) {
  return maker ? maker() : nullptr;
}

}  // namespace

SidePages::Makers& SidePages::makers() {
  static Makers installed;
  return installed;
}

void SidePages::install(Makers makers_in) { makers() = std::move(makers_in); }

std::unique_ptr<SeasonView> SidePages::season() { return made(makers().season); }
std::unique_ptr<ClanView> SidePages::clan() { return made(makers().clan); }
std::unique_ptr<ReviewDialog> SidePages::review() { return made(makers().review); }
std::unique_ptr<RecoveryDialog> SidePages::recovery() { return made(makers().recovery); }

}  // namespace velkor
