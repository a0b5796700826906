/*
 * Builds the side pages through one shared set of makers: install() replaces the set, and each
 * page call runs its own maker, giving null when that one is empty.
 */
#include "online/side_pages.h"

#include <utility>

#include "online/clan_page.h"
#include "online/recovery_page.h"
#include "online/review_page.h"
#include "online/season_page.h"

namespace velkor {

namespace {

template <class Page>
std::unique_ptr<Page> made(const std::function<std::unique_ptr<Page>()>& maker) {
  return maker ? maker() : nullptr;
}

}  // namespace

SidePages::Makers& SidePages::makers() {
  // Created on first use, so an install during static initialisation already finds it.
  static Makers installed;
  return installed;
}

void SidePages::install(Makers makers_in) { makers() = std::move(makers_in); }

std::unique_ptr<SeasonPage> SidePages::season() { return made(makers().season); }
std::unique_ptr<ClanPage> SidePages::clan() { return made(makers().clan); }
std::unique_ptr<ReviewPage> SidePages::review() { return made(makers().review); }
std::unique_ptr<RecoveryPage> SidePages::recovery() { return made(makers().recovery); }

}  // namespace velkor
