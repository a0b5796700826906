#pragma once

#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "live_rig.h"
#include "server/mailbox.h"

namespace velkor::test {

// The outside mail process, in the test's own hands: it keeps the
// heartbeat, reads the server's requests and writes the replies.
class FakeMailProcess {
 public:
  explicit FakeMailProcess(std::filesystem::path folder) : box(std::move(folder)) { box.prepare(); }

  static int64_t unix_now() { return static_cast<int64_t>(std::time(nullptr)); }
  void beat(int64_t at = unix_now()) const {
    FileIO::write_atomic(box.heartbeat_path(), std::to_string(at), FileIO::Access::owner_only);
  }
  // The requests waiting in the folder.
  std::vector<Value> requests() const {
    std::vector<Value> found;
    std::vector<std::string> names;
    FileIO::list(box.requests(), names);
    for (const std::string& name : names) {
      std::string text;
      if (!name.ends_with(".json") || FileIO::read(box.requests() / name, 1 << 16, text) != Error::ok) continue;
      found.push_back(Value::parse(text, nullptr, false));
    }
    return found;
  }
  void reply(const std::string& id, bool ok = true) const {
    const Value reply = Value{{"id", id}, {"ok", ok}, {"error", ok ? "" : "no route"}};
    FileIO::write_atomic(box.replies() / (id + ".json"), reply.dump());
  }

  Mailbox box;
};

// A server with the mail link on and its fake mail process, whose
// heartbeat is fresh before the server starts.
class MailRig : public LiveRig {
 public:
  static ServerSwitches::Settings mail_settings() {
    ServerSwitches::Settings settings;
    settings.mail_link = true;
    return settings;
  }
  MailRig() : LiveRig(mail_settings()), mail(folder.file("mailbox")) { mail.beat(); }

  static Value mail_link(const std::string& action, Value extra = make_dict()) {
    extra["action"] = action;
    return request("mail_link", std::move(extra));
  }
  // Sends the request and answers the answer of `type` (null when none came).
  Value ask(TestClient& client, const Value& message, std::string_view type) {
    if (!answered(*this, client, message, type)) return Value();
    return *last_of(client, type);
  }
  // Waits for the one request the server wrote, answers it and gives its code.
  std::string mailed_code(std::string* kind = nullptr) {
    std::vector<Value> waiting;
    pump_until([&] { return !(waiting = mail.requests()).empty(); }, 0.0, 200);
    if (waiting.size() != 1) return std::string();
    if (kind != nullptr) *kind = get_string(waiting[0], "kind", "");
    mail.reply(get_string(waiting[0], "id", ""));
    pump_until([&] { return mail.requests().empty(); }, 0.05, 200);
    return get_string(waiting[0], "code", "");
  }
  // Lets `seconds` of server time pass in steps of 2 s; the `keep` clients
  // send a pong at each, so that they are not dropped as silent.
  void pass(double seconds, std::initializer_list<TestClient*> keep = {}) {
    for (double passed = 0.0; passed < seconds; passed += 2.0) {
      for (TestClient* client : keep) client->send(request("pong"));
      pump_frames(1, 2.0);
    }
    pump_frames(2);
  }
  // A player socket of the token; an account page of it with `access`.
  TestClient& player(char digit, const std::string& nick = "Тест") {
    return sign_in(hello(TestClient::token(digit), nick));
  }
  TestClient& page(const std::string& token) {
    return sign_in(hello(token, "", Value{{"preview", true}, {"account_access", true}}));
  }

  FakeMailProcess mail;
};

inline std::string session(char digit) { return std::string(32, digit); }

}  // namespace velkor::test
