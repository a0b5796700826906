#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/control.h"

namespace velkor {

namespace engine {
class BoxContainer;
class Button;
class GridContainer;
class Label;
class TextField;
}  // namespace engine

// The room block of the online lobby. Without a room it offers to create
// one, to type a room code or paste a whole invitation (a server address and
// a code), to check the room and to enter it; inside a room it shows what to
// copy, the seats and a leave button, and after a 3 × 3 match the
// stay-together vote. It speaks to the server only through its owner: it
// hands over ready-made messages (`request`) and invitations to another
// server (`invite`); the owner feeds back the lobby's room (`refresh`), the
// preview replies (`show_preview`) and the refusals (`preview_error`).
// Set the settings and callbacks before adding it to the tree.
class TeamRoomControls : public engine::Control {
 public:
  static constexpr std::size_t MAX_CODE_TEXT = 230;
  static constexpr std::string_view LOST_LINK = "Соединение с сервером потеряно.";

  TeamRoomControls();
  std::string_view class_name() const override { return "TeamRoomControls"; }

  // ---- settings
  bool teams = true;
  bool cup = false;
  bool friendly_test = false;
  std::string shared_server;
  bool touch = false;

  // ---- callbacks
  std::function<void(const Value& message)> request;
  std::function<void(const std::string& address, const std::string& code)> invite;
  std::function<void()> edit_code;

  // ---- interface
  void refresh(const Value& group, bool enabled, std::string_view address = "", const Value& offer = make_dict());
  void inspect_code(std::string_view code);
  void show_preview(const Value& message);
  bool preview_error(std::string_view message, std::string_view code = "");
  std::string current_code() const;
  void enable_creation(bool enabled);

  // An invitation: the address, a space and the code for a valid address,
  // else the code alone.
  static std::string invitation(std::string_view address, std::string_view code);
  // The host is this computer: 127.0.0.1 or localhost before any ":", or [::1].
  static bool is_loopback(std::string_view address);
  struct Invitation {
    std::string address;
    std::string code;
  };
  // A typed or pasted code, with or without a server address; nothing when
  // it is neither.
  static std::optional<Invitation> parse_invitation(std::string_view text);

  // ---- state the tests read
  const std::string& awaited_code() const { return _awaited; }
  const Value& preview() const { return _preview; }
  const std::string& delivery_text() const { return _delivery; }
  engine::Label* status_label() const { return _status; }
  engine::GridContainer* lineup() const { return _lineup; }

 protected:
  void on_ready() override;

 private:
  void build();
  // Answers the create button when it belongs in the form row instead.
  std::unique_ptr<engine::Button> build_kinds(engine::BoxContainer& column);
  void build_form(engine::BoxContainer& column, std::unique_ptr<engine::Button> create);
  void build_room_row(engine::BoxContainer& column);
  void build_vote_row(engine::BoxContainer& column);
  void show_vote(bool enabled);
  void show_room(const Value& group);
  void draw_lineup(const Value& group, int capacity, const Value& roster);
  void validate();
  void set_status(std::string text, engine::Color colour);
  void edited();
  void join();
  void copy();
  void emit(const Value& message);
  bool link_up() const { return _enabled; }

  bool _built = false;
  bool _create_in_form = false;
  bool _enabled = false;
  bool _in_room = false;
  std::string _address;
  std::string _room_code;
  std::string _delivery;
  bool _local_only = false;
  std::string _roster_key;
  Value _offer = make_dict();
  std::string _awaited;
  Value _preview = make_dict();
  std::string _problem;
  bool _editing = false;

  engine::Control* _form = nullptr;
  engine::Control* _kinds = nullptr;
  engine::Button* _create = nullptr;
  engine::Button* _friendly = nullptr;
  engine::TextField* _field = nullptr;
  engine::Button* _type_code = nullptr;
  engine::Button* _enter = nullptr;
  engine::Control* _room_row = nullptr;
  engine::Button* _copy = nullptr;
  engine::Button* _leave = nullptr;
  engine::Label* _status = nullptr;
  engine::GridContainer* _lineup = nullptr;
  engine::Control* _vote_row = nullptr;
  engine::Label* _allies = nullptr;
  engine::Button* _vote = nullptr;
};

}  // namespace velkor
