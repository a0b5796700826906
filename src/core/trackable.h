#pragma once

#include <memory>

namespace velkor {

// Something that receives signals and deferred calls. Whoever keeps a call for
// later keeps a weak view of the receiver's life and checks it right before the
// call, so a destroyed receiver is never called.
//
// A copy or a move is a new receiver: connections stay with the original.
class Trackable {
 public:
  struct Life {};
  using Watch = std::weak_ptr<const Life>;

  Trackable() : _life(std::make_shared<const Life>()) {}
  Trackable(const Trackable&) : Trackable() {}
  Trackable(Trackable&&) noexcept : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  Trackable& operator=(Trackable&&) noexcept { return *this; }
  virtual ~Trackable() = default;

  // A weak view that expires when this object is destroyed (or retired).
  // After a call that may destroy `this`, `watch().expired()` on a copy taken
  // before tells whether it is safe to go on.
  Watch watch() const { return _life; }
  bool is_retired() const { return _life == nullptr; }

 protected:
  // Ends the life early: nothing queued or connected reaches this object any
  // more. Owners call it before tearing an object down so that no call lands
  // in a half-destroyed receiver.
  void retire() { _life.reset(); }

 private:
  std::shared_ptr<const Life> _life;
};

}  // namespace velkor
