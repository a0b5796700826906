#pragma once

#include "server/server.h"

namespace velkor::test {

// The server's service of that type, or null when it has none: for a test
// that looks inside a service or builds a part of one by hand. The services
// themselves reach each other only by the references of their assembly.
template <class Service>
Service* service_of(const Server& server) {
  for (ServerService* service : server.services()) {
    if (auto* typed = dynamic_cast<Service*>(service)) return typed;
  }
  return nullptr;
}

}  // namespace velkor::test
