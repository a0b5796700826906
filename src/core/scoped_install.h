#pragma once

#include <functional>
#include <utility>

namespace velkor {

// Puts a value into a process-wide hook for the life of the scope and puts
// back what was there before when the scope ends, also when a test stops at
// a failed assertion. `current` reads the hook, `install` replaces it; the
// previous value is read before the new one goes in.
//   ScopedInstall<ShopServices> shop(&ShopServices::get, &ShopServices::install, fakes);
// Scopes of one hook must end in the reverse order of their start.
template <typename T>
class ScopedInstall {
 public:
  template <typename Current, typename Install>
  ScopedInstall(Current current, Install install, T value) : _install(std::move(install)), _kept(current()) {
    _install(std::move(value));
  }
  ~ScopedInstall() { _install(std::move(_kept)); }

  ScopedInstall(const ScopedInstall&) = delete;
  ScopedInstall& operator=(const ScopedInstall&) = delete;

 private:
  std::function<void(T)> _install;
  T _kept;
};

}  // namespace velkor
