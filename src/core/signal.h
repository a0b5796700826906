#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/trackable.h"

namespace velkor {

enum class ConnectFlags : unsigned {
  none = 0,
  deferred = 1,  // the call is queued and runs after the current step of the frame
  one_shot = 2,  // the connection ends before its first call
};

constexpr ConnectFlags operator|(ConnectFlags a, ConnectFlags b) {
  return static_cast<ConnectFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has_flag(ConnectFlags set, ConnectFlags flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

using ConnectionId = uint64_t;

// Where deferred connections queue their calls. The scene tree installs itself
// while it exists; with none installed a deferred connection is called at once.
class DeferredQueue {
 public:
  virtual ~DeferredQueue() = default;
  // Queues `call`; it is dropped when `receiver` has expired by its turn.
  virtual void post(Trackable::Watch receiver, std::function<void()> call) = 0;

  static DeferredQueue* active() { return slot(); }
  static void set_active(DeferredQueue* queue) { slot() = queue; }

  // A watch that never expires, for calls bound to no receiver.
  static Trackable::Watch unbound() {
    static const std::shared_ptr<const Trackable::Life> forever = std::make_shared<const Trackable::Life>();
    return forever;
  }

 private:
  static DeferredQueue*& slot() {
    static DeferredQueue* queue = nullptr;
    return queue;
  }
};

// A list of connections called in the order they were made. Each connection
// is tied to its receiver's life: a destroyed receiver is never called.
//
// Emission is safe whatever the handlers do: it calls the connections that
// existed when it started (a connection made during the emission is first
// called by the next one), skips connections ended meanwhile, checks each
// receiver just before its call, and stops at once when a handler destroyed
// the signal itself (its owner was freed), since the arguments may belong to
// it. It takes no copy of the list, so a steady emission allocates nothing:
// while any emission runs the list is only appended to (ended connections are
// marked, not removed), and it is pruned when the outermost one returns.
template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  // Calls already queued by deferred connections still run: they belong to
  // their receivers, not to the emitter.
  ~Signal() {
    if (_state) _state->alive = false;
  }

  ConnectionId connect(const Trackable& receiver, Handler handler, ConnectFlags flags = ConnectFlags::none) {
    if (receiver.is_retired()) return 0;
    return add(receiver.watch(), std::move(handler), flags);
  }

  // `method` of `receiver`; its parameters need only accept the arguments.
  template <typename R, typename M>
  requires std::is_base_of_v<Trackable, R> && std::is_member_function_pointer_v<M> ConnectionId
  connect(R& receiver, M method, ConnectFlags flags = ConnectFlags::none) {
    R* target = &receiver;
    return connect(
        receiver, [target, method](Args... args) { (target->*method)(args...); }, flags);
  }

  // A connection bound to no receiver: it lasts as long as the signal.
  ConnectionId connect(Handler handler, ConnectFlags flags = ConnectFlags::none) {
    return add(DeferredQueue::unbound(), std::move(handler), flags);
  }

  bool disconnect(ConnectionId id) {
    if (!_state) return false;
    for (const auto& slot : _state->slots) {
      if (slot->id != id) continue;
      if (!slot->connected) return false;
      slot->connected = false;
      prune();
      return true;
    }
    return false;
  }

  // Ends every connection of `receiver`.
  void disconnect_all(const Trackable& receiver) {
    if (!_state) return;
    const Trackable::Watch watch = receiver.watch();
    for (const auto& slot : _state->slots) {
      if (same_owner(slot->receiver, watch)) slot->connected = false;
    }
    prune();
  }

  bool is_connected(ConnectionId id) const {
    if (!_state) return false;
    for (const auto& slot : _state->slots) {
      if (slot->id == id) return slot->live();
    }
    return false;
  }

  // Connections whose receiver still lives.
  int connection_count() const {
    int count = 0;
    if (!_state) return count;
    for (const auto& slot : _state->slots) count += slot->live() ? 1 : 0;
    return count;
  }

  void emit(Args... args) {
    if (!_state || _state->slots.empty()) return;
    const std::shared_ptr<State> state = _state;  // outlives the signal if a handler frees its owner
    const EmissionScope scope(*state);
    // By index: handlers may append to the list, which can move its room.
    const size_t existing = state->slots.size();
    for (size_t i = 0; i < existing; ++i) {
      if (!state->alive) return;
      Slot& slot = *state->slots[i];  // nothing is removed while an emission runs
      if (!slot.live()) continue;
      if (has_flag(slot.flags, ConnectFlags::one_shot)) slot.connected = false;
      if (has_flag(slot.flags, ConnectFlags::deferred)) {
        post(state->slots[i], args...);
      } else {
        slot.handler(args...);
      }
    }
  }

 private:
  struct Slot {
    ConnectionId id = 0;
    Handler handler;
    Trackable::Watch receiver;
    ConnectFlags flags = ConnectFlags::none;
    bool connected = true;

    bool live() const { return connected && !receiver.expired(); }
  };

  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    ConnectionId last_id = 0;
    int emissions = 0;  // running, nested ones included
    bool alive = true;

    void prune() {
      if (emissions > 0) return;  // the running emissions index the list
      std::erase_if(slots, [](const std::shared_ptr<Slot>& slot) { return !slot->live(); });
    }
  };

  // Counts a running emission; the outermost one prunes what ended during it,
  // unless the signal is gone (then its state dies with the last emission).
  class EmissionScope {
   public:
    explicit EmissionScope(State& state) : _state(state) { ++_state.emissions; }
    ~EmissionScope() {
      if (--_state.emissions == 0 && _state.alive) _state.prune();
    }
    EmissionScope(const EmissionScope&) = delete;
    EmissionScope& operator=(const EmissionScope&) = delete;

   private:
    State& _state;
  };

  static bool same_owner(const Trackable::Watch& a, const Trackable::Watch& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  }

  ConnectionId add(Trackable::Watch receiver, Handler handler, ConnectFlags flags) {
    if (!_state) _state = std::make_shared<State>();
    prune();
    auto slot = std::make_shared<Slot>();
    slot->id = ++_state->last_id;
    slot->handler = std::move(handler);
    slot->receiver = std::move(receiver);
    slot->flags = flags;
    _state->slots.push_back(std::move(slot));
    return _state->last_id;
  }

  void prune() {
    if (_state) _state->prune();
  }

  // The arguments are copied; the call is dropped when the receiver is gone or
  // the connection ended (a one-shot connection counts as made for this call).
  static void post(const std::shared_ptr<Slot>& slot, const Args&... args) {
    auto call = [slot, values = std::tuple<std::decay_t<Args>...>(args...)]() mutable {
      if (slot->receiver.expired()) return;
      if (!slot->connected && !has_flag(slot->flags, ConnectFlags::one_shot)) return;
      std::apply(slot->handler, values);
    };
    if (DeferredQueue* queue = DeferredQueue::active()) {
      queue->post(slot->receiver, std::move(call));
    } else {
      call();
    }
  }

  // Made by the first connection: most signals of a rebuilt widget never get one.
  std::shared_ptr<State> _state;
};

}  // namespace velkor
