#pragma once

namespace velkor {

// What the server counts of one client connection: messages since the last
// pulse (the 41st drops the connection) and the server time of the last valid
// message (8 s without one drops it). Times are the server's clock in seconds,
// given by the caller, so the counts follow server time, not the wall clock.
class ClientTraffic {
 public:
  // The accept time starts the silence count.
  explicit ClientTraffic(double accepted_at) : _last(accepted_at) {}

  // Counts one arriving frame, valid or not; false when it is over the pulse's
  // allowance, and the connection must be dropped.
  bool count_message();
  // A frame that decoded to a valid message restarts the silence count.
  void mark_valid(double now) { _last = now; }
  // The pulse restarts the message count.
  void on_pulse() { _messages = 0; }
  // More than the silence limit since the last valid message (or the accept).
  bool silent(double now) const;

  int messages() const { return _messages; }
  double last() const { return _last; }

 private:
  int _messages = 0;
  double _last;
};

}  // namespace velkor
