#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "net/transport/https_client.h"
#include "net/transport/net_loop.h"
#include "net/transport/tls_options.h"
#include "server/store_verifier.h"

namespace velkor {

// The store check over HTTPS: a POST of {"uid", "otp", "ts"} as JSON to the
// store's verification address, signed in the header X-Velkor-Signature with
// the lower-case hex HMAC-SHA256 of the body under the edition's secret. Only
// a 200 answer {"ok": true, "uid": <the asked id>} verifies; any other answer,
// a TLS failure (the server is always verified, chain and host name), a
// timeout or an unreachable store refuses.
class HttpsStoreVerifier final : public StoreVerifier {
 public:
  static constexpr std::string_view SIGNATURE_HEADER = "X-Velkor-Signature";
  static constexpr std::string_view URL_SETTING = "velkor/zorna_verify_url";
  static constexpr std::chrono::milliseconds TIMEOUT{5000};
  static constexpr std::size_t MAX_ANSWER = 4096;

  // On a loop of its own, polled by poll(): the server's store checks never
  // depend on how its owner steps the process's loop. nullptr when `url` is
  // no "https://" address or `secret` is empty.
  static std::unique_ptr<HttpsStoreVerifier> make(std::string url, std::string secret, TlsOptions tls = {});
  // On the caller's loop, which the caller polls.
  HttpsStoreVerifier(NetLoop& loop, std::string url, std::string secret, TlsOptions tls = {},
                     std::chrono::milliseconds timeout = TIMEOUT);
  ~HttpsStoreVerifier() override;

  Id start(const std::string& uid, const std::string& otp, int64_t unix_seconds) override;
  std::optional<Verdict> take(Id id) override;
  void cancel(Id id) override;
  void poll() override;

  // The request body and its signature, as the store reads them.
  static std::string body(const std::string& uid, const std::string& otp, int64_t unix_seconds);
  static std::string signature(std::string_view secret, std::string_view body);
  // The verdict of the store's answer to a check of `uid`.
  static Verdict verdict(const HttpsClient::Response& response, const std::string& uid);

 private:
  HttpsStoreVerifier(std::unique_ptr<NetLoop> own, std::string url, std::string secret, TlsOptions tls,
                     std::chrono::milliseconds timeout);

  std::unique_ptr<NetLoop> _own_loop;
  std::string _url;
  std::string _secret;
  std::chrono::milliseconds _timeout;
  HttpsClient _client;
  std::map<Id, std::string> _asked;  // check -> the store user it asked about
};

}  // namespace velkor
