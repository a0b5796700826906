#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/transport/net_loop.h"
#include "test_certificate.h"

namespace velkor::test {

// A TLS server on 127.0.0.1 (a free port) for the secure client tests. It
// answers HTTPS requests — "/hello", "/echo" (the body back, with the request's
// method and X-Test header as X-Method and X-Echo), "/big" (`big_size` bytes; "/big_chunked" the same in chunks),
// the files given to `set_file`,
// else 404 — and accepts WebSocket upgrades, to which it sends `frames` in
// order and then, when `close_status` is set, a close.
class TlsTestServer {
 public:
  struct Frame {
    bool binary;
    std::string payload;
  };

  // An HTTPS request as a handler given to `set_handler` sees it, and its answer.
  struct Exchange {
    std::string method;
    std::map<std::string, std::string> headers;
    std::string body;
  };
  struct Answer {
    int status = 200;
    std::string body;
  };
  using Handler = std::function<Answer(const Exchange&)>;

  TlsTestServer(NetLoop& loop, const TestCertificate& certificate);
  ~TlsTestServer();

  uint16_t port() const;
  void set_frames(std::vector<Frame> frames);
  void set_close(uint16_t status, std::string reason);
  void set_big_size(std::size_t size);
  // Serves `body` at `path` (e.g. "/feed.json").
  void set_file(std::string path, std::string body);
  // Answers requests for `path` (e.g. "/verify") with `handler`.
  void set_handler(std::string path, Handler handler);
  int tls_handshakes() const;
  int tls_failures() const;
  // The name each client indicated in its TLS handshake, "" when none, in order.
  const std::vector<std::string>& server_names() const;
  // Text messages received from WebSocket clients.
  const std::vector<std::string>& texts() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace velkor::test
