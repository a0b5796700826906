#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velkor {

// The IPv4 addresses of this machine's network interfaces, in dotted text,
// as the system lists them (loopback included, duplicates possible). IPv6
// addresses are never listed. An empty list when the system cannot say.
//
// Tests replace the machine with a fixed list through install(); an empty
// source restores the machine.
class LocalAddresses {
 public:
  using Source = std::function<std::vector<std::string>()>;

  static std::vector<std::string> list();
  static void install(Source fake);

 private:
  static std::vector<std::string> machine();
  static inline Source _fake;
};

}  // namespace velkor
