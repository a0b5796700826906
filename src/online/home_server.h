#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "engine/control.h"
#include "online/home_server_node.h"

namespace velkor {

class NetLoop;
namespace engine {
class Button;
class ButtonGroup;
class Label;
}  // namespace engine

// The panel that starts a home server: the player picks one of this
// machine's private network addresses, or this computer only, and the
// server starts under the root of the tree (HomeServerNode). A server that
// already runs is reused, whatever address is picked. `hosted(address)`
// tells the address to connect to and the panel closes; a failed start
// keeps the panel open with a note and leaves nothing running.
//
// Set `loopback_only`, `port` and the address source before adding it.
class HomeServer : public engine::Control {
 public:
  static constexpr std::string_view NODE = HomeServerNode::NODE;
  static constexpr std::string_view LOOPBACK = "127.0.0.1";
  static constexpr std::string_view STORAGE = "host_";
  static constexpr int LAYER = 240;

  static constexpr std::string_view TEXT_TITLE = "Сервер на вашем компьютере";
  static constexpr std::string_view TEXT_LINE =
      "Сервер работает, пока игра открыта. У каждого сервера свой рейтинг и свои кланы.";
  static constexpr std::string_view TEXT_THIS_COMPUTER = "Только этот компьютер";
  static constexpr std::string_view TEXT_NETWORK = "Локальная сеть   ·   ";
  static constexpr std::string_view TEXT_NOTE_LOOPBACK =
      "Можно посмотреть кланы и создать комнату. Друзья с других компьютеров к этому адресу подключиться не "
      "смогут.";
  static constexpr std::string_view TEXT_NOTE_NETWORK =
      "Выберите адрес вашей общей сети. Подключиться смогут другие устройства в ней. Используйте только "
      "доверенную сеть. После запуска скопируйте приглашение друзьям.";
  static constexpr std::string_view TEXT_START_LOOPBACK = "Запустить на этом ПК";
  static constexpr std::string_view TEXT_START_NETWORK = "Открыть в локальной сети";
  static constexpr std::string_view TEXT_CANCEL = "Отмена";
  static constexpr std::string_view TEXT_FAILED =
      "Сервер не открылся. Проверьте адрес, занятость порта и файл сохранения.";

  explicit HomeServer(NetLoop& loop);
  ~HomeServer() override;
  std::string_view class_name() const override { return "HomeServer"; }

  // A dotted IPv4 address (no ":") in 10.0.0.0/8, 172.16.0.0/12 or 192.168.0.0/16.
  static bool private_ipv4(std::string_view ip);
  // The addresses to offer, given the machine's: the private ones once
  // each in text order, then LOOPBACK.
  static std::vector<std::string> offered(const std::vector<std::string>& machine);
  // The checkpoint's file name for an address: "host_127_0_0_1.bin".
  static std::string checkpoint_name(std::string_view ip);
  // The running home server's address, "" when none runs under `root`.
  static std::string running_address(const engine::Node& root);

  Signal<const std::string&> hosted;

  bool loopback_only = false;
  uint16_t port = 8787;
  std::vector<std::string> addresses;

  const std::string& selected() const { return _selected; }
  void select(std::size_t index);
  void start();
  void close();

  void unhandled_input(engine::InputEvent& event) override;

 protected:
  void on_ready() override;

 private:
  void _build();
  void _show_selection();

  NetLoop& _loop;
  std::string _selected;
  bool _closing = false;
  std::vector<engine::Button*> _choices;
  engine::Label* _note = nullptr;
  engine::Button* _start = nullptr;
  engine::Button* _cancel = nullptr;
};

}  // namespace velkor
