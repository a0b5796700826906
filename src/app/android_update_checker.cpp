/*
 * Forwards checks and downloads to a feed it owns as a child, and emits the feed's announcement
 * again as its own signal, so listeners need to know only this object.
 */
#include "app/android_update_checker.h"

#include <utility>

#include "core/error.h"
#include "online/android_update.h"

namespace velkor {

AndroidUpdateChecker::AndroidUpdateChecker(std::unique_ptr<AndroidUpdate> feed) {
  feed->set_name("AndroidFeed");
  _feed = add_child(std::move(feed));
  _feed->available.connect(
      *this, [this](const std::string& label, int megabytes) { available.emit(label, megabytes); });
}

void AndroidUpdateChecker::check() {
  _feed->check();
}

bool AndroidUpdateChecker::download() {
  return _feed->download() == Error::ok;
}

std::string AndroidUpdateChecker::help() const {
  return AndroidUpdate::help();
}

}  // namespace velkor
