/*
 * Collects the machine's IPv4 addresses as dotted text, from GetAdaptersAddresses on Windows and
 * from getifaddrs elsewhere. An installed source answers in place of the system; without one,
 * list() walks the interfaces afresh on each call. Both platform walks pass every socket address
 * through dotted(), whose empty answer means that the entry is skipped.
 */
#include "base/local_addresses.h"

#include <utility>

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace velkor {

std::vector<std::string> LocalAddresses::list() { return _fake ? _fake() : machine(); }

void LocalAddresses::install(Source fake) { _fake = std::move(fake); }

namespace {

std::string dotted(const sockaddr* address) {
  // getifaddrs reports an interface without an address as a null pointer, so null is tested before
  // the family is read.
  if (address == nullptr || address->sa_family != AF_INET) return {};
  const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
  char text[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text) == nullptr) return {};
  return text;
}

}  // namespace

#if defined(_WIN32)

std::vector<std::string> LocalAddresses::machine() {
  std::vector<std::string> found;
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer;
  ULONG answer = ERROR_BUFFER_OVERFLOW;
  // On overflow the call writes the size it needs into `size`, and the next attempt resizes to
  // that. The adapters may change between two calls, hence a third attempt.
  for (int attempt = 0; attempt < 3 && answer == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size);
    answer = GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                  nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (answer != NO_ERROR) return found;
  for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
       adapter = adapter->Next) {
    for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr; unicast = unicast->Next) {
      std::string text = dotted(unicast->Address.lpSockaddr);
      if (!text.empty()) found.push_back(std::move(text));
    }
  }
  return found;
}

#else

std::vector<std::string> LocalAddresses::machine() {
  std::vector<std::string> found;
  ifaddrs* head = nullptr;
  if (getifaddrs(&head) != 0) return found;
  for (const ifaddrs* entry = head; entry != nullptr; entry = entry->ifa_next) {
    std::string text = dotted(entry->ifa_addr);
    if (!text.empty()) found.push_back(std::move(text));
  }
  // The texts in `found` are copies, so the system's list can go.
  freeifaddrs(head);
  return found;
}

#endif

}  // namespace velkor
