#pragma once

#include <string>
#include <string_view>

#include "core/signal.h"
#include "engine/control.h"
#include "engine/input_event.h"

namespace velkor {
namespace engine {
class BoxContainer;
class Button;
class Label;
class TextField;
}  // namespace engine

// The network settings of the online lobby: the game server's address, a
// lamp that says whether the link to it is up, the way back to the default
// address and, outside cups, the request for a home server on this machine.
// It checks the address with the client's rules but never connects: an
// accepted address leaves through `picked`, after which the overlay frees
// itself; a home-server request likewise through `host_requested`.
//
// Add it to the lobby first, then call `setup` once. The caller opens one at
// a time and only while the lobby's address may change.
class ConnectionSettings : public engine::Control {
 public:
  static constexpr std::string_view TEXT_UP = "●  Подключено";
  static constexpr std::string_view TEXT_UNCHECKED = "●  Адрес не проверен";
  static constexpr std::string_view TEXT_DOWN = "●  Нет связи";
  static constexpr std::string_view HINT_UP = "Соединение с этим сервером установлено.";
  static constexpr std::string_view HINT_LATER = "Проверка соединения начнётся при подключении.";
  static constexpr std::string_view HINT_INVALID =
      "Проверьте адрес и порт. Для интернета используйте wss://имя-сервера.";

  ConnectionSettings();
  std::string_view class_name() const override { return "ConnectionSettings"; }

  // `current`: the lobby's address text; `standard`: the default address;
  // `hosting`: a home server already runs in this game; `can_host`: home
  // servers are offered (not in the cup lobby); `connected`: the link is up
  // to `current`.
  void setup(std::string_view current, std::string_view standard, bool hosting, bool can_host,
             bool connected = false);
  // Frees the overlay; nothing when it is already going.
  void close();

  Signal<std::string> picked;
  Signal<> host_requested;

  engine::TextField* input = nullptr;
  engine::Label* hint = nullptr;
  engine::Label* state = nullptr;

  void unhandled_input(engine::InputEvent& event) override;

 private:
  void refresh_state(std::string_view text);
  void accept();
  void build_host_row(engine::BoxContainer& column, bool hosting);

  std::string _standard;
  std::string _connected;
  engine::Control* _host_row = nullptr;
  engine::Button* _expand = nullptr;
  bool _closing = false;
};

}  // namespace velkor
