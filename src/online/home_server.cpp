/*
 * Builds a modal panel for choosing an address and turns the choice into a running server node
 * under the tree's root. When the panel enters the tree it settles the address list, builds the
 * widgets and selects the first entry. After that, clicks go through `select`, which keeps
 * `_selected`, the note and the start button's text in step. `start` reuses a running server or
 * launches one, emits `hosted` and closes the panel. The node belongs to the root, so it stays
 * when the panel is freed.
 */
#include "online/home_server.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/data_folder.h"
#include "base/local_addresses.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/button_group.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "kit/ui_kit.h"
#include "online/home_server_node.h"

namespace velkor {

using engine::Vec2;

namespace {

// Four decimal numbers 0..255 joined by ".", without signs, spaces or
// leading zeros; their values in `parts`.
bool dotted_quad(std::string_view ip, int (&parts)[4]) {
  std::size_t at = 0;
  for (int index = 0; index < 4; ++index) {
    if (index > 0) {
      // The length is tested first, so a text that ends early is refused without reading past its
      // end.
      if (at >= ip.size() || ip[at] != '.') return false;
      ++at;
    }
    std::size_t end = at;
    while (end < ip.size() && ip[end] >= '0' && ip[end] <= '9') ++end;
    const std::size_t digits = end - at;
    // At most three digits reach the conversion, so the value is 999 or less and cannot overflow
    // an int; the test against 255 then does the rest.
    if (digits == 0 || digits > 3 || (digits > 1 && ip[at] == '0')) return false;
    std::from_chars(ip.data() + at, ip.data() + end, parts[index]);
    if (parts[index] > 255) return false;
    at = end;
  }
  // Anything left after the fourth number, such as a fifth part or a port, makes the text invalid.
  return at == ip.size();
}

}  // namespace

// The loopback address is not private by this test, so `offered` adds it and `start` admits it
// separately.
bool HomeServer::private_ipv4(std::string_view ip) {
  int parts[4] = {};
  if (!dotted_quad(ip, parts)) return false;
  if (parts[0] == 10) return true;
  if (parts[0] == 192 && parts[1] == 168) return true;
  // Both ends count: a second part of 16 or 31 passes, 15 or 32 does not.
  return parts[0] == 172 && parts[1] >= 16 && parts[1] <= 31;
}

std::vector<std::string> HomeServer::offered(const std::vector<std::string>& machine) {
  std::vector<std::string> list;
  for (const std::string& ip : machine) {
    if (private_ipv4(ip)) list.push_back(ip);
  }
  // `unique` drops only neighbouring duplicates, so the list has to be sorted first. The order is
  // by text, which puts a last part of 10 before 9.
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  // Added after the sort, so it stays last and the list is never empty, even on a machine without
  // a private address.
  list.emplace_back(LOOPBACK);
  return list;
}

// The name depends on the address alone, so starting on the same address again uses the same file,
// and another address gets its own.
std::string HomeServer::checkpoint_name(std::string_view ip) {
  std::string name(STORAGE);
  for (const char c : ip) name.push_back(c == '.' ? '_' : c);
  return name + ".bin";
}

std::string HomeServer::running_address(const engine::Node& root) {
  const auto* node = root.find_child_as<HomeServerNode>(NODE, false);
  return node != nullptr ? node->address() : std::string();
}

HomeServer::HomeServer(NetLoop& loop) : engine::Control("HostRoom"), _loop(loop) {}

HomeServer::~HomeServer() = default;

void HomeServer::on_ready() {
  // A list filled in by the owner is kept as it is; `loopback_only` matters only when the list is
  // empty.
  if (addresses.empty()) {
    addresses = loopback_only ? std::vector<std::string>{std::string(LOOPBACK)} : offered(LocalAddresses::list());
  }
  _build();
  // Must follow `_build`, because selecting presses a choice button and writes to the note and the
  // start button.
  select(0);
  if (_cancel != nullptr) _cancel->grab_focus();
}

void HomeServer::_build() {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_z_index(LAYER);
  auto dim = std::make_unique<engine::ColorRect>(engine::Color(0.01, 0.02, 0.05, 0.78), "HostRoomDim");
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // Catches clicks outside the panel so that they do not reach the screen behind.
  dim->set_mouse_filter(MouseFilter::stop);
  add_child(std::move(dim));

  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto panel = UiKit::glass_panel(UiKit::GREEN, 28);
  panel->set_custom_minimum_size(Vec2(820, 0));
  auto column = UiKit::vbox(16);
  column->add_child(UiKit::display(TEXT_TITLE, 38, UiKit::GOLD_2, engine::HAlign::center));
  column->add_child(UiKit::label(TEXT_LINE, 20, UiKit::MUTED, engine::HAlign::center, true));

  // One group for all choices, so that pressing one address releases the others.
  auto group = std::make_shared<engine::ButtonGroup>();
  for (std::size_t index = 0; index < addresses.size(); ++index) {
    const std::string& ip = addresses[index];
    const std::string text = ip == LOOPBACK ? std::string(TEXT_THIS_COMPUTER) : std::string(TEXT_NETWORK) + ip;
    auto choice = UiKit::quiet_button(text, UiKit::BLUE, 52, 18);
    choice->set_name("Address" + std::to_string(index));
    choice->set_button_group(group);
    // The index is captured by value, as the loop variable is gone when the click comes. It points
    // into `addresses`, whose order must therefore not change once the panel is built.
    choice->pressed.connect(*this, [this, index] { select(index); });
    // The column owns the button; `_choices` holds a plain pointer at the same index as its
    // address.
    _choices.push_back(column->add_child(std::move(choice)));
  }

  auto note = UiKit::label("", 18, UiKit::DIM, engine::HAlign::center, true);
  note->set_name("HostNote");
  _note = column->add_child(std::move(note));

  auto row = UiKit::hbox(18);
  row->set_alignment(engine::BoxContainer::Alignment::center);
  auto cancel = UiKit::button(TEXT_CANCEL, UiKit::MUTED, 72, 22);
  cancel->set_name("HostCancel");
  cancel->set_custom_minimum_size(Vec2(260, 72));
  cancel->pressed.connect(*this, [this] { close(); });
  _cancel = row->add_child(std::move(cancel));
  auto start_button = UiKit::button(TEXT_START_LOOPBACK, UiKit::GREEN, 72, 22, true);
  start_button->set_name("HostStart");
  start_button->set_custom_minimum_size(Vec2(340, 72));
  start_button->pressed.connect(*this, [this] { start(); });
  _start = row->add_child(std::move(start_button));
  column->add_child(std::move(row));

  panel->add_child(std::move(column));
  centre->add_child(std::move(panel));
  add_child(std::move(centre));
}

void HomeServer::select(std::size_t index) {
  // An index out of range leaves the earlier selection in place.
  if (index >= addresses.size()) return;
  _selected = addresses[index];
  // Pressed without a signal, since the button's `pressed` handler calls this method.
  if (index < _choices.size()) _choices[index]->set_pressed_no_signal(true);
  _show_selection();
}

void HomeServer::_show_selection() {
  // Before `_build` there is nothing to write to; the selection made in `on_ready` fills in the
  // texts. A later selection also replaces the note of a failed start.
  if (_note == nullptr || _start == nullptr) return;
  const bool here = _selected == LOOPBACK;
  _note->set_text(std::string(here ? TEXT_NOTE_LOOPBACK : TEXT_NOTE_NETWORK));
  _start->set_text(std::string(here ? TEXT_START_LOOPBACK : TEXT_START_NETWORK));
}

void HomeServer::start() {
  if (_closing || tree() == nullptr) return;
  // The owner may have filled `addresses` with anything, and `_selected` is empty until a
  // selection is made, so the address is checked again here.
  if (_selected != LOOPBACK && !private_ipv4(_selected)) return;
  engine::Node& root = tree()->root();
  std::string address = running_address(root);
  if (address.empty()) {
    std::unique_ptr<HomeServerNode> node;
    // The folder has to be there before a checkpoint is kept in it. If this or the launch fails,
    // `node` stays null and both cases end in the same note, with the panel open for another try.
    if (DataFolder::ensure() == Error::ok) {
      node = HomeServerNode::launch(_loop, _selected, port, DataFolder::file(checkpoint_name(_selected)));
    }
    if (node == nullptr) {
      if (_note != nullptr) _note->set_text(std::string(TEXT_FAILED));
      return;
    }
    // Copied before the node is moved into the tree, since `node` is null afterwards.
    address = node->address();
    root.add_child(std::move(node));
  }
  hosted.emit(address);
  // The panel is only queued for freeing, so it still exists while the button's handler returns.
  // If a `hosted` listener has already closed it, this call does nothing.
  close();
}

void HomeServer::close() {
  if (_closing) return;
  _closing = true;
  queue_free();
}

void HomeServer::unhandled_input(engine::InputEvent& event) {
  // Key releases and the repeats of a held key are ignored.
  if (!event.is_key() || !event.pressed || event.echo) return;
  if (event.keycode != engine::Key::escape) return;
  close();
  event.accept();
}

}  // namespace velkor
