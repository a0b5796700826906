/*
 * Keeps the installed sources in a function-local static, made at first use; a pointer from get()
 * does not itself keep them alive after another install.
 */
#include "shop/sheet_sources.h"

#include <utility>

namespace velkor {

namespace {

std::shared_ptr<SheetSources>& installed() {
  static std::shared_ptr<SheetSources> sources;
  return sources;
}

}  // namespace

const SheetSources* SheetSources::get() { return installed().get(); }

void SheetSources::install(std::shared_ptr<SheetSources> sources) { installed() = std::move(sources); }
std::shared_ptr<SheetSources> SheetSources::installed_sources() { return installed(); }

}  // namespace velkor
