#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/node.h"
#include "net/client.h"

namespace velkor {

class AccountGate;
class NetLoop;

// The account page's sign-in controller. Placed under an `AccountGate` and
// attached to it, it owns a preview link to the account server (profile
// preview and account access marks, an empty nickname) and drives the page:
// the edition checks, the preview of a profile kept on this device, the
// e-mail step, the update page, the error page with its retry, and in the
// devices mode the code steps that sign every other device out.
//
// `entered(nick, ranks)` fires once, when the server's account lobby shows a
// verified profile, after the page got its `return_state` mark; `revoked`
// fires once the other devices were signed out and this device holds its
// fresh secret. No secret or code is ever logged.
class AccessFlow : public engine::Node {
 public:
  static constexpr double PREVIEW_TIMEOUT = 12.0;
  static constexpr std::string_view TEXT_NO_ANSWER = "Сервер не ответил. Проверьте сеть.";
  static constexpr std::string_view TEXT_STORE_REVOKED =
      "Вход завершён с другого устройства.\nЗапустите игру из Игрового центра Zornamart.";
  static constexpr std::string_view TEXT_MAIN_STORE_CLOSED = "Вход через Zornamart пока недоступен.";
  static constexpr std::string_view TEXT_TEST_UNSET = "Сервер теста ещё не настроен. Дождитесь приглашения.";
  static constexpr std::string_view TEXT_NO_LAUNCHER = "Не удалось открыть VelkorLauncher.";
  static constexpr std::string_view TEXT_SENT = "Письмо с кодом отправлено на привязанную почту.";
  static constexpr std::string_view TEXT_NO_LINK = "Нет связи с сервером.";

  explicit AccessFlow(NetLoop& loop, Client::MonotonicMs clock = {}, WsClient::Options options = {});
  ~AccessFlow() override;
  std::string_view class_name() const override { return "AccessFlow"; }

  // The devices mode: the code steps sign other devices out.
  bool revoke_others = false;
  // The account server; empty means `RecoveryDevices::endpoint()` at attach.
  std::string address;
  // Test hook: where the link connects instead of `address` (a plain local
  // socket standing in for the account server). Production code never sets it.
  std::string link_override;
  // The device identity file; tests point it elsewhere.
  std::filesystem::path profile_path;

  // Takes over `gate`'s pages and starts the sign-in, or shows only the
  // update page with `upgrade_only`.
  void attach(AccountGate& gate, bool phone, bool switching, bool upgrade_only = false);

  Client& client() { return *_client; }
  const std::string& device() const { return _device; }

  Signal<std::string, Value> entered;
  Signal<> revoked;

  void process(double delta) override;

 private:
  void begin();
  bool edition_blocks();
  void connect_with(const std::string& key);
  void on_packet(const Value& packet);
  void on_lobby(const Value& lobby);
  void on_refusal(const std::string& message, const std::string& code);
  void on_lost(const std::string& reason);
  void open_mail(const Value& lobby);
  void open_devices();
  void on_recovery(const Value& msg);
  void send_revoke(std::string_view action, Value extra);
  void show_update();
  void fail(std::string_view text);
  void finish(std::string_view text);
  void stop_link();

  std::unique_ptr<Client> _client;
  AccountGate* _gate = nullptr;
  std::string _device;
  std::string _candidate;  // a kept profile's secret under preview, else ""
  std::string _session;    // the devices mode's mail session
  bool _guest_checked = false;  // the kept profile was already weighed
  double _deadline = 0.0;
  bool _done = false;
  bool _e_mail = false;    // the profile on this link came from an e-mail sign-in
};

}  // namespace velkor
