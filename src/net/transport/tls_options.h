#pragma once

#include <string>
#include <vector>

namespace velkor {

// Where a TLS client finds the certificates it trusts. The peer is always
// verified (chain, and host name or IP address); these only add trust.
struct TlsOptions {
  // A PEM bundle used in place of the system store; "" for the system store
  // (on Android, where there is none to read, the bundle shipped with the app).
  std::string ca_file;
  // Further trusted certificates in PEM, e.g. a test server's self-signed one.
  std::vector<std::string> trusted_pem;
};

}  // namespace velkor
