/*
 * Prepares OpenSSL for client links in two stages. make_client builds a context with protocol
 * limits, peer verification and trusted certificates, and gives up at the first step that fails.
 * expect_host then ties one connection to the host it must prove to be, before its handshake. When
 * a handshake fails, failure_text uses verification_failed to decide whether the certificate or
 * the connection is reported.
 */
#include "net/transport/tls_context.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace velkor {

namespace ssl = boost::asio::ssl;

#ifndef VELKOR_CA_BUNDLE
#define VELKOR_CA_BUNDLE "certs/cacert.pem"
#endif

const char* TlsContext::android_bundle() { return VELKOR_CA_BUNDLE; }

std::shared_ptr<ssl::context> TlsContext::make_client(const TlsOptions& options, std::string& error) {
  std::shared_ptr<ssl::context> context;
  try {
    // The constructor reports failure by throwing, unlike the calls below, which fill an
    // error_code.
    context = std::make_shared<ssl::context>(ssl::context::tls_client);
  } catch (const std::exception& failure) {
    error = std::string("TLS set-up failed: ") + failure.what();
    return nullptr;
  }
  boost::system::error_code failure;
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                           ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                       failure);
  // An OpenSSL client accepts an unverified peer by default, so this step is what makes a bad
  // chain fail the handshake.
  if (!failure) context->set_verify_mode(ssl::verify_peer, failure);
  if (failure) {
    error = "TLS set-up failed: " + failure.message();
    return nullptr;
  }

  // An explicit ca_file wins over the Android bundle; a store still empty after both means the
  // system's default paths.
  std::string store = options.ca_file;
#ifdef __ANDROID__
  if (store.empty()) store = android_bundle();
#endif
  if (store.empty()) {
    context->set_default_verify_paths(failure);
  } else {
    context->load_verify_file(store, failure);
  }
  if (failure) {
    error = "cannot load the trusted certificates" + (store.empty() ? "" : " from " + store) + ": " +
            failure.message();
    return nullptr;
  }
  for (const std::string& pem : options.trusted_pem) {
    context->add_certificate_authority(boost::asio::buffer(pem.data(), pem.size()), failure);
    if (failure) {
      error = "cannot add a trusted certificate: " + failure.message();
      return nullptr;
    }
  }
  return context;
}

bool TlsContext::expect_host(SSL* ssl, const std::string& host, bool host_is_address, std::string& error) {
  // The parameters belong to `ssl` and are only borrowed here, so they are not freed.
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
  bool ok = false;
  if (host_is_address) {
    // Server name indication carries names only, never IP addresses.
    ok = X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
  } else {
    // A certificate for "*.example.com" can still match, but one for "f*.example.com" cannot.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    ok = SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && SSL_set1_host(ssl, host.c_str()) == 1;
  }
  if (!ok) error = "TLS set-up failed for host " + host;
  return ok;
}

bool TlsContext::verification_failed(SSL* ssl) {
  // OpenSSL also answers X509_V_OK when the peer sent no certificate, so a link dropped early does
  // not count as a verification failure.
  return ssl != nullptr && SSL_get_verify_result(ssl) != X509_V_OK;
}

std::string TlsContext::failure_text(SSL* ssl, const boost::system::error_code& error) {
  if (verification_failed(ssl)) {
    const long result = SSL_get_verify_result(ssl);
    return std::string("the server's certificate was not accepted: ") + X509_verify_cert_error_string(result);
  }
  return "TLS handshake failed: " + error.message();
}

}  // namespace velkor
