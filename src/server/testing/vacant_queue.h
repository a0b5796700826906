#pragma once

#include "server/services/queue_service.h"

namespace velkor::test {

// A queue that holds nothing: nobody holds a ticket, a room or an
// invitation; a room code finds no room. The tests and benchmarks that write
// tickets directly derive from it.
class VacantQueueService : public QueueService {
 public:

  const std::map<std::string, Value>& tickets() const override { return _none; }
  Value group(const std::string&) const override { return Value(); }
  Value room_info(const std::string&) const override { return make_dict(); }
  bool in_room(const std::string&) const override { return false; }
  bool in_friendly_room(const std::string&) const override { return false; }
  int64_t average(const std::string&) const override { return 0; }
  std::string invite_stop(const std::string&) override { return ""; }
  Value search_info(const std::string&) const override { return make_dict(); }
  std::string wait_reason(bool, int64_t) const override { return ""; }
  bool seat_fill_preview(const std::string&, const Value&, Value&) const override { return false; }
  // Without rooms a request can open none: the sender sees its lobby again.
  std::string room_request(const std::string& key, const Value&, std::vector<std::string>& lobbies) override {
    lobbies.push_back(key);
    return "";
  }
  void dequeue(const std::string&) override {}
  Confirmed confirm(const std::string&, const std::string&) override { return Confirmed::ignored; }
  void check_in(const std::string&) override {}
  void register_for_cup(const std::string&, const Value&) override {}
  Value preview_room(const std::string&, const std::string& code, bool) override {
    Value error = make_dict();
    error["type"] = "error";
    error["message"] = QueueService::TEXT_ROOM_NOT_FOUND;
    error["preview_code"] = code;
    return error;
  }

 private:
  std::map<std::string, Value> _none;
};

}  // namespace velkor::test
