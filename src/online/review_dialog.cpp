/*
 * Builds a modal form for a complaint about a name and pairs each reply with its request through a
 * random ref. The text given to `setup` is read once, when `on_ready` builds the form, so it has
 * to be in place before then. `send` stores the ref and disables the button; the matching `answer`
 * clears the ref and enables the button again. Once `_closing` is set, sending, replies and input
 * do nothing.
 */
#include "online/review_dialog.h"

#include <memory>
#include <utility>

#include "base/crypto.h"
#include "core/text_trim.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/input_actions.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "engine/text_field.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Button;
using engine::Vec2;

ReviewDialog::ReviewDialog() : ReviewPage("ReviewDialog") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::stop);
  set_process_unhandled_input(true);
}

// The null test keeps a second call from building another set of children.
void ReviewDialog::on_ready() {
  if (name_field == nullptr) build();
}

void ReviewDialog::build() {
  auto dim = std::make_unique<engine::ColorRect>(engine::Color(0.01, 0.02, 0.05, 0.72), "ReviewDim");
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  dim->set_mouse_filter(MouseFilter::stop);
  add_child(std::move(dim));
  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto panel = UiKit::glass_panel(UiKit::RED, 26);
  panel->set_custom_minimum_size(Vec2(640, 0));
  auto column = UiKit::vbox(14);

  auto header = UiKit::hbox(12);
  header->add_child(UiKit::display("Пожаловаться на имя", 32, UiKit::GOLD_2));
  header->add_child(UiKit::hsep_spacer());
  Button* back = header->add_child(UiKit::quiet_button("Закрыть", UiKit::MUTED, 44, 16));
  back->set_name("CloseReview");
  back->pressed.connect(*this, [this] { close(); });
  column->add_child(std::move(header));

  column->add_child(UiKit::label(kind == "clan" ? "Название клана" : "Имя игрока", 17, UiKit::MUTED));
  auto field = std::make_unique<engine::TextField>("ReviewName");
  field->set_max_length(NAME_LENGTH);
  field->set_custom_minimum_size(Vec2(0, 56));
  field->set_text(initial);
  field->text_submitted.connect(*this, [this](const std::string&) { send(); });
  name_field = column->add_child(std::move(field));

  send_button = column->add_child(UiKit::button("Отправить", UiKit::GOLD, 52, 18));
  send_button->set_name("SendReview");
  send_button->pressed.connect(*this, [this] { send(); });

  auto line = UiKit::label("", 16, UiKit::MUTED, engine::HAlign::left, true);
  line->set_name("ReviewStatus");
  status = column->add_child(std::move(line));

  panel->add_child(std::move(column));
  centre->add_child(std::move(panel));
  add_child(std::move(centre));
  // Focus is taken last, when the field already hangs under the dialog through the column, panel
  // and centre.
  name_field->grab_focus();
}

void ReviewDialog::send() {
  if (_closing || name_field == nullptr) return;
  // Only the edges are trimmed, so a name made of blanks becomes empty and just returns the focus
  // to the field.
  const std::string name(TextTrim::edges(name_field->text()));
  if (name.empty()) {
    name_field->grab_focus();
    return;
  }
  // The new ref replaces the former one, so a reply to an earlier complaint no longer matches in
  // `answer`.
  _ref = Crypto::random_hex(6);
  if (_ref.empty()) return;
  Value request = make_dict();
  request["type"] = "report_name";
  request["kind"] = kind == "clan" ? "clan" : "player";
  request["name"] = name;
  request["ref"] = _ref;
  // Button and status change before the signal goes out, so a listener that answers at once has
  // the last word on both.
  send_button->set_disabled(true);
  status->set_text("");
  submit.emit(request);
}

void ReviewDialog::answer(std::string_view ref, std::string_view message) {
  // An empty `_ref` means nothing is awaited. Without that test a reply with no ref, read as "",
  // would match it.
  if (_closing || _ref.empty() || ref != _ref || status == nullptr) return;
  // Clearing the ref makes a repeated reply to the same complaint fall through the guard above.
  _ref.clear();
  send_button->set_disabled(false);
  status->set_text(std::string(message.empty() ? TEXT_ACCEPTED : message));
  status->set_font_color(message.empty() ? UiKit::GREEN : UiKit::RED);
}

void ReviewDialog::setup(std::string_view p_kind, std::string_view p_initial) {
  kind = std::string(p_kind);
  initial = std::string(p_initial);
}

void ReviewDialog::answer(const Value& reply) {
  answer(get_string(reply, "ref", ""), get_string(reply, "message", ""));
}

void ReviewDialog::close() {
  if (_closing || is_queued_for_deletion()) return;
  // The flag goes up before `dismissed`, so a listener that calls `close` again returns at once.
  _closing = true;
  hide();
  dismissed.emit();
  queue_free();
}

void ReviewDialog::unhandled_input(engine::InputEvent& event) {
  if (_closing || tree() == nullptr) return;
  if (!tree()->actions().is_pressed(event, engine::InputActions::CANCEL)) return;
  event.accept();
  close();
}

}  // namespace velkor
