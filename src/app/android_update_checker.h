#pragma once

#include <memory>
#include <string>

#include "online/phone_update_checker.h"

namespace velkor {

class AndroidUpdate;

// The phone title's update check: the Android package feed behind the
// phones' seam. The feed is a child, so its fetch moves on with the title's
// frames; `download` only opens the announced package's address.
class AndroidUpdateChecker : public PhoneUpdateChecker {
 public:
  explicit AndroidUpdateChecker(std::unique_ptr<AndroidUpdate> feed);
  std::string_view class_name() const override { return "AndroidUpdateChecker"; }

  void check() override;
  bool download() override;
  std::string help() const override;

  // The feed, for the tests.
  AndroidUpdate& feed() const { return *_feed; }

 private:
  AndroidUpdate* _feed = nullptr;
};

}  // namespace velkor
