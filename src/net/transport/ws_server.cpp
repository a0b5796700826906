/*
 * Accepts TCP connections on the polled loop and hands them to the owner as ids. The acceptor
 * fills a small waiting queue between polls; accept() drains it, applies the connection cap and
 * wraps each socket in a channel. The other calls look the channel up by id and treat a forgotten
 * id like an unknown one. A forgotten channel stays in the map while it closes, until accept()
 * sweeps it or forget() removes it.
 */
#include "net/transport/ws_server.h"

#include <deque>
#include <map>

#include <boost/asio/ip/tcp.hpp>

#include "net/transport/ip_address.h"
#include "net/transport/plain_channel.h"

namespace velkor {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// Everything the server and its pending accept handler share. The handler holds a raw pointer to
// this object, so `alive` and `generation` decide whether it may still act.
struct WsServer::State {
  struct Held {
    std::shared_ptr<WsChannel> channel;
    bool forgotten = false;
    std::string address;  // the peer's IP address
  };

  explicit State(NetLoop& loop) : context(loop.context()) {}

  asio::io_context& context;
  std::optional<tcp::acceptor> acceptor;
  Options options;
  uint16_t port = 0;
  std::string error;
  std::deque<tcp::socket> waiting;   // accepted by the system, not yet taken
  bool accepting = false;            // an async_accept is outstanding
  unsigned generation = 0;           // bumped when listening stops: older accepts are stale
  // Handlers copy this pointer, so the flag outlives the State and can be read after the State is
  // gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Ids only grow and the map is sorted by id, so walking it from begin() meets the oldest
  // connection first; forget() relies on that.
  std::map<Id, Held> connections;
  Id next_id = 1;

  // Keeps at most one poll's worth of connections taken from the backlog.
  void accept_more() {
    // With accepts_per_poll at 16, the sixteenth waiting socket stops the chain of accepts, and
    // further connections stay in the system's backlog until accept() takes some out.
    if (accepting || !acceptor || waiting.size() >= options.accepts_per_poll) return;
    accepting = true;
    acceptor->async_accept([this, alive = alive, generation = generation](error_code failure,
                                                                          tcp::socket socket) {
      // `alive` has to be tested first, because `this` may no longer exist. The generation test
      // then drops accepts of an earlier listen(): one started at generation 1 finds 2 after
      // stop_listening() and must not clear `accepting`, which may by now belong to the new
      // acceptor.
      if (!*alive || generation != this->generation) return;
      // Cleared before accept_more(), which would otherwise return at once and end the chain.
      accepting = false;
      // A failed accept (out of descriptors, a peer that reset first) is
      // tried again at the next poll: re-arming at once would fail at once
      // and spin through the whole poll budget.
      if (failure) return;
      waiting.push_back(std::move(socket));
      accept_more();
    });
  }

  // Drops forgotten connections that have finished closing. Closed ones the owner still knows are
  // kept, so that it can read their last messages and close_info().
  void sweep() {
    for (auto it = connections.begin(); it != connections.end();) {
      if (it->second.forgotten && it->second.channel->state() == WsChannel::State::closed) {
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Returns a borrowed pointer, null for an unknown or forgotten id; it is good only until the
  // entry is erased.
  WsChannel* find(Id id) const {
    const auto it = connections.find(id);
    if (it == connections.end() || it->second.forgotten) return nullptr;
    return it->second.channel.get();
  }
};

WsServer::WsServer(NetLoop& loop) : _state(std::make_unique<State>(loop)) {}

// Closing the acceptor does not run its pending handler here; the loop runs it later, when the
// State is gone. The flag is therefore cleared while the State still exists.
WsServer::~WsServer() {
  *_state->alive = false;
  stop_listening();
  for (auto& [id, held] : _state->connections) held.channel->abandon();
}

Error WsServer::listen(const Options& options) {
  // The old acceptor goes first, even if the new options then fail, so a failed listen() leaves
  // the server not listening. Accepted connections are not touched.
  stop_listening();
  _state->options = options;
  _state->error.clear();
  error_code failure;
  const auto address = asio::ip::make_address(options.bind, failure);
  if (failure) {
    _state->error = "not an IP address: " + options.bind;
    return Error::invalid_data;
  }
  // Set up in a local and moved into the state only after every step succeeded, so listening() is
  // never true for a half-opened acceptor; on failure the local closes itself.
  tcp::acceptor acceptor(_state->context);
  const tcp::endpoint endpoint(address, options.port);
  acceptor.open(endpoint.protocol(), failure);
  if (!failure) acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
  if (!failure) acceptor.bind(endpoint, failure);
  if (!failure) acceptor.listen(asio::socket_base::max_listen_connections, failure);
  if (failure) {
    _state->error = failure.message();
    return Error::unavailable;
  }
  // Asked from the system because options.port may be 0, in which case the number is known only
  // after bind.
  _state->port = acceptor.local_endpoint(failure).port();
  _state->acceptor.emplace(std::move(acceptor));
  _state->accept_more();
  return Error::ok;
}

void WsServer::stop_listening() {
  if (_state->acceptor) {
    error_code ignored;
    _state->acceptor->close(ignored);
    _state->acceptor.reset();
  }
  // Destroying the waiting sockets closes them; their peers never got an id.
  _state->waiting.clear();
  _state->accepting = false;
  // Makes the handler of a still outstanding accept stale, which is why `accepting` can be reset
  // above without waiting for it.
  ++_state->generation;
}

bool WsServer::listening() const { return _state->acceptor.has_value(); }
uint16_t WsServer::port() const { return _state->port; }
const std::string& WsServer::error() const { return _state->error; }

// Sweeps first, then takes waiting sockets in arrival order. A refused or broken socket also uses
// up one of the accepts_per_poll turns, though it yields no id.
std::vector<WsServer::Id> WsServer::accept(const MakeRoom& make_room) {
  _state->sweep();
  std::vector<Id> taken;
  for (std::size_t n = 0; n < _state->options.accepts_per_poll && !_state->waiting.empty(); ++n) {
    tcp::socket socket = std::move(_state->waiting.front());
    _state->waiting.pop_front();
    error_code failure;
    const auto full = [this] { return counted() >= _state->options.max_connections; };
    // The count is taken again after make_room, since its answer alone does not prove that a place
    // is free: at a cap of 256 it must bring the count down to 255. make_room may erase
    // connections, so no iterator into the map is held across the call.
    if (full() && (!make_room || !make_room() || full())) {
      socket.close(failure);
      continue;
    }
    socket.set_option(tcp::no_delay(true), failure);
    // A peer that has already gone makes remote_endpoint fail; the socket is then dropped before
    // an id is spent on it.
    const tcp::endpoint peer = failure ? tcp::endpoint() : socket.remote_endpoint(failure);
    if (failure) {
      socket.close(failure);
      continue;
    }
    const Id id = _state->next_id++;
    _state->connections[id] = State::Held{PlainChannel::accept(std::move(socket), _state->options.limits), false,
                                          peer.address().to_string()};
    taken.push_back(id);
  }
  // Starts accepting again after a full queue or a failed accept; without this call neither would
  // resume.
  _state->accept_more();
  return taken;
}

std::string WsServer::remote_address(Id id) const {
  const auto it = _state->connections.find(id);
  return it == _state->connections.end() || it->second.forgotten ? std::string() : it->second.address;
}

bool WsServer::loopback(std::string_view address) {
  return IpAddress::scope(address) == IpAddress::Scope::loopback;
}

WsChannel::ProxyFields WsServer::proxy_fields(Id id) const {
  const WsChannel* channel = _state->find(id);
  return channel && channel->state() == WsChannel::State::open ? channel->proxy_fields() : WsChannel::ProxyFields{};
}

WsChannel::State WsServer::state(Id id) const {
  const WsChannel* channel = _state->find(id);
  return channel ? channel->state() : WsChannel::State::closed;
}

std::optional<std::string> WsServer::receive(Id id) {
  WsChannel* channel = _state->find(id);
  return channel ? channel->receive() : std::nullopt;
}

bool WsServer::send(Id id, std::string bytes) {
  WsChannel* channel = _state->find(id);
  return channel && channel->send(std::move(bytes));
}

void WsServer::close(Id id, uint16_t status, std::string_view reason) {
  if (WsChannel* channel = _state->find(id)) channel->close(status, reason);
}

void WsServer::abandon(Id id) {
  if (WsChannel* channel = _state->find(id)) channel->abandon();
}

WsChannel::CloseInfo WsServer::close_info(Id id) const {
  const WsChannel* channel = _state->find(id);
  return channel ? channel->close_info() : WsChannel::CloseInfo{};
}

// Asks an open link to close, cuts one still connecting and leaves one already closing alone. The
// entry is then hidden from find() and erased once its channel has closed.
void WsServer::forget(Id id) {
  const auto it = _state->connections.find(id);
  if (it == _state->connections.end()) return;
  WsChannel& channel = *it->second.channel;
  if (channel.state() == WsChannel::State::open) {
    channel.close(1000, "");
  } else if (channel.state() == WsChannel::State::connecting) {
    channel.abandon();
  }
  it->second.forgotten = true;
  // The link may be closed by now, in which case no sweep is needed. `channel` refers into the
  // erased entry, so nothing may use it afterwards.
  if (channel.state() == WsChannel::State::closed) {
    _state->connections.erase(it);
    return;
  }
  // Forgotten sockets no longer count against the cap, so their number is
  // bounded here: a peer that never ends its closing cannot pile them up.
  std::size_t closing = 0;
  // Counts the connection just forgotten too. With a cap of 256, the 257th forgotten one makes the
  // loop below cut the forgotten entry with the lowest id and stop.
  for (const auto& [known, held] : _state->connections) closing += held.forgotten ? 1 : 0;
  for (auto oldest = _state->connections.begin();
       closing > _state->options.max_connections && oldest != _state->connections.end();) {
    if (oldest->second.forgotten) {
      oldest->second.channel->abandon();
      oldest = _state->connections.erase(oldest);
      --closing;
    } else {
      ++oldest;
    }
  }
}

std::size_t WsServer::counted() const {
  std::size_t count = 0;
  for (const auto& [id, held] : _state->connections) count += held.forgotten ? 0 : 1;
  return count;
}

std::size_t WsServer::held() const {
  std::size_t count = 0;
  for (const auto& [id, held] : _state->connections) {
    // Leaves out forgotten links that have closed but await the next sweep: three known, one
    // closing and one closed give 4.
    if (!held.forgotten || held.channel->state() != WsChannel::State::closed) ++count;
  }
  return count;
}

}  // namespace velkor
