#pragma once

#include <utility>

namespace velkor {

// Puts a value into a process-wide hook for the life of the scope and puts
// back what was there before when the scope ends, also when a test stops at
// a failed assertion. `Current` reads the hook, `Install` replaces it; the
// previous value is read before the new one goes in. Each hook names its own:
//   using Scope = ScopedInstall<ShopServices, &ShopServices::get, &ShopServices::install>;
//   const ShopServices::Scope fakes(services);
// Scopes of one hook must end in the reverse order of their start.
template <typename T, auto Current, auto Install>
class ScopedInstall {
 public:
  explicit ScopedInstall(T value) : _kept(Current()) { Install(std::move(value)); }
  ~ScopedInstall() { Install(std::move(_kept)); }

  ScopedInstall(const ScopedInstall&) = delete;
  ScopedInstall& operator=(const ScopedInstall&) = delete;

 private:
  T _kept;
};

}  // namespace velkor
