#pragma once

#include <string>
#include <vector>

#include "base/user_args.h"
#include "net/beta_channel.h"
#include "net/link_environment.h"

namespace velkor::test {

// Plays a build with the given feature tags, settings and user arguments for
// the life of one test, and gives the next test a fresh run.
class LinkEnvironmentGuard {
 public:
  explicit LinkEnvironmentGuard(LinkEnvironment::Fake fake = {}, std::vector<std::string> args = {}) {
    LinkEnvironment::fake(std::move(fake));
    UserArgs::set(std::move(args));
    BetaChannel::reset_run();
  }
  ~LinkEnvironmentGuard() {
    LinkEnvironment::clear_fake();
    UserArgs::set(std::vector<std::string>{});
    BetaChannel::reset_run();
  }
  LinkEnvironmentGuard(const LinkEnvironmentGuard&) = delete;
  LinkEnvironmentGuard& operator=(const LinkEnvironmentGuard&) = delete;
};

}  // namespace velkor::test
