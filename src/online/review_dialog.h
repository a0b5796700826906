#pragma once

#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"
#include "online/review_page.h"
#include "engine/input_event.h"

namespace velkor {
namespace engine {
class Button;
class Label;
class TextField;
}  // namespace engine

// The complaint about an offensive player or clan name. Set `kind` ("player"
// or "clan") and `initial` (the name to prefill) before adding it to the
// tree. "Отправить" emits `submit` with a `report_name` request under a fresh
// short `ref`; the caller sends it and hands the server's `review_reply` back
// through `answer`, which ignores replies for any other ref. "Закрыть" and
// Escape free the dialog.
class ReviewDialog : public ReviewPage {
 public:
  static constexpr std::string_view TEXT_ACCEPTED = "Жалоба принята. Спасибо.";
  static constexpr int NAME_LENGTH = 40;

  ReviewDialog();
  std::string_view class_name() const override { return "ReviewDialog"; }

  std::string kind = "player";
  std::string initial;

  // The reply to the complaint sent under `ref`: "" when it was accepted,
  // else the server's refusal, shown as plain text.
  void answer(std::string_view ref, std::string_view message);
  // The online screen's form of the two: the complaint set up before it joins
  // the tree, and the server's `review_reply` {ref, message}.
  void setup(std::string_view p_kind, std::string_view p_initial) override;
  void answer(const Value& reply) override;
  // Says `dismissed` and frees the dialog; nothing when it is already going.
  void close();

  const std::string& ref() const { return _ref; }

  engine::TextField* name_field = nullptr;
  engine::Label* status = nullptr;
  engine::Button* send_button = nullptr;

  void on_ready() override;
  void unhandled_input(engine::InputEvent& event) override;

 private:
  void build();
  void send();

  std::string _ref;
  bool _closing = false;
};

}  // namespace velkor
