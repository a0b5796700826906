#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"
#include "online/clan_page.h"

namespace velkor {

namespace engine {
class BoxContainer;
class Button;
class Label;
class TextField;
}  // namespace engine

// The clan hall: the player's clan with its members and month points (or
// the forms that found or join one), the month's clan board, and the
// player's hero mastery. It never sends: clan requests leave through
// `command` as {"type": "clan", "action", ...}; refusals come back through
// `error`. With a hero given, or for a team bracket message, the hall only
// shows and offers no clan action.
class ClanView : public ClanPage {
 public:
  static constexpr std::array<std::string_view, 3> SECTIONS = {"clan", "board", "heroes"};
  static constexpr std::array<std::string_view, 3> SECTION_TITLES = {"Мой клан", "Кланы месяца", "Мастерство"};

  ClanView();
  std::string_view class_name() const override { return "ClanView"; }

  // With `hero_id` the hall shows that hero's mastery row, read-only.
  void setup(const Value& info, std::string_view section, std::string_view hero_id);
  void setup(const Value& info, std::string_view section) override { setup(info, section, {}); }
  void refresh(const Value& info) override;
  void error(std::string_view message) override;

  bool read_only() const { return _read_only; }
  const std::string& section() const { return _section; }
  void choose(std::string_view section);

  engine::Label* _status = nullptr;

 protected:
  void unhandled_input(engine::InputEvent& event) override;

 private:
  void build();
  void rebuild();
  void build_clan();
  void build_members(const Value& guild);
  void build_forms();
  void build_board();
  void build_heroes();
  void send(std::string_view action, std::string_view key = {}, Value value = Value());

  Value _info = Value::object();
  std::string _section = "clan";
  std::string _hero;
  bool _read_only = false;
  engine::BoxContainer* _tabs = nullptr;
  engine::BoxContainer* _content = nullptr;
};

}  // namespace velkor
