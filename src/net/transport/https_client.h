#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "net/transport/net_loop.h"
#include "net/transport/tls_options.h"

namespace velkor {

// HTTPS requests on the polled loop (a store's verification request, an
// update feed). The server is verified as for "wss://": chain and host name,
// no fallback. One connection per request; redirects are not followed.
class HttpsClient {
 public:
  using Id = uint64_t;
  using Headers = std::vector<std::pair<std::string, std::string>>;

  struct Request {
    std::string method = "GET";
    std::string url;                 // "https://host[:port]/path?query"
    Headers headers;
    std::string body;
    std::size_t max_response = 1048576;   // body bytes; more is a failure (too_large)
    std::chrono::milliseconds timeout{15000};
  };

  struct Response {
    // ok when an HTTP answer came (whatever its status); invalid_data for a
    // request that cannot be sent, unauthorised when the server failed
    // verification, too_large over `max_response`, unavailable otherwise.
    Error error = Error::ok;
    std::string failure;
    int status = 0;
    Headers headers;
    std::string body;
  };

  explicit HttpsClient(NetLoop& loop);
  HttpsClient(NetLoop& loop, TlsOptions tls);
  // Cancels every request still running.
  ~HttpsClient();
  HttpsClient(const HttpsClient&) = delete;
  HttpsClient& operator=(const HttpsClient&) = delete;

  // Starts a request; a request that cannot start is done at once with its error.
  Id start(Request request);
  bool done(Id id) const;
  // The response of a finished request, which is then forgotten; nothing while it runs.
  std::optional<Response> take(Id id);
  void cancel(Id id);
  std::size_t running() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace velkor
