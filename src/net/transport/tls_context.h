#pragma once

// Internal to the transport: included only by its .cpp files.

#include <memory>
#include <string>

#include <boost/asio/ssl/context.hpp>
#include <boost/system/error_code.hpp>

#include "net/transport/tls_options.h"

typedef struct ssl_st SSL;

namespace velkor {

// Client TLS set-up shared by the secure WebSocket and the HTTPS client:
// TLS 1.2 or newer, the peer's chain verified against the trusted store, server
// name indication, and the host name (or IP address) checked by OpenSSL during
// the handshake, so that a mismatch fails the handshake itself.
class TlsContext {
 public:
  // A context that trusts the store of `options`; null with `error` set when
  // the store cannot be loaded (never a context that verifies nothing).
  static std::shared_ptr<boost::asio::ssl::context> make_client(const TlsOptions& options,
                                                                std::string& error);
  // Sets SNI (for names only) and the expected host or address on one
  // connection. False with `error` set when OpenSSL refuses them.
  static bool expect_host(SSL* ssl, const std::string& host, bool host_is_address, std::string& error);
  // Words for a failed TLS handshake: the certificate verification result when
  // that is what failed, else the error's own text.
  static std::string failure_text(SSL* ssl, const boost::system::error_code& error);
  // True when the handshake failed because the peer could not be verified.
  static bool verification_failed(SSL* ssl);

  // The bundle read on Android, relative to the app's working folder unless
  // the build sets VELKOR_CA_BUNDLE.
  static const char* android_bundle();
};

}  // namespace velkor
