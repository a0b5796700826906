#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "battle/participant.h"
#include "core/signal.h"
#include "engine/button.h"
#include "engine/control.h"
#include "engine/label.h"

namespace velkor {

// The free awakening of the ultimate, from level 5, once per match: the two
// evolutions side by side with their pictures and tags, and for the chosen
// one the ultimate's full text with every bonus of the build. `confirmed`
// fires once with 1 or 2 and the picker removes itself; "Позже" (or Escape)
// closes it without a choice. While locked (ready, or a server answer
// pending) nothing can be chosen or confirmed.
//
//   auto* picker = shop.add_new<AwakeningPicker>();
//   picker->open(player, clock_text, session.active_schools);
//   picker->confirmed.connect(shop, [&](int choice) { ... });
//
// The static `badge` dresses the shop's evolution button for a seat.
class AwakeningPicker : public engine::Control {
 public:
  static constexpr int Z = 138;  // above the shop's sheets
  static constexpr engine::Color ICE = engine::Color::hex(0x9ae7ffff);
  static constexpr engine::Color PAPER = engine::Color::hex(0xffedceff);
  static constexpr engine::Color CHOSEN_GREEN = engine::Color::hex(0x7ee08cff);
  static constexpr engine::Color PULSE = engine::Color(1.7f, 1.5f, 1.2f, 1.0f);
  static constexpr double PULSE_SECONDS = 0.62;
  static constexpr std::string_view PROMPT = "       Усилить ульту";
  static constexpr std::string_view PROMPT_TIP =
      "Выберите одно из двух усилений бесплатно. Выбор действует до конца матча.";
  static constexpr std::string_view FIRST_HINT =
      "На картах базовые значения. Выберите одну, чтобы увидеть итог с бонусами.";

  struct HeroTags {
    std::string_view hero;
    std::string_view first;
    std::string_view second;
  };
  // The short tags of every hero's two evolutions, shown on the cards.
  static constexpr std::array<HeroTags, 24> TAGS{{
      {"ignis", "Одна цель", "По всем"},
      {"slyva", "Заморозка", "Урон"},
      {"morwen", "Отравление", "Со спутником"},
      {"kage", "Добивание", "Уклонение"},
      {"aurea", "Урон", "Защита"},
      {"volt", "Цепь", "Оглушение"},
      {"thrag", "Скорость атак", "Одна цель"},
      {"bombur", "Против существ", "По горящим"},
      {"elowen", "Отравление", "Лечение"},
      {"vlad", "Добивание", "Лечение"},
      {"rune", "Оглушение", "Защита"},
      {"pest", "По отравленным", "Замедление"},
      {"lyra", "Одна цель", "Две цели"},
      {"orin", "Задержка атак", "Защита"},
      {"saira", "Задержка атаки", "Мана"},
      {"bran", "Против существ", "Защита"},
      {"nima", "Отравление", "По отравленным"},
      {"eid", "Урон", "Щит и мана"},
      {"solan", "Одна цель", "Защита"},
      {"vesna", "Первый залп", "Добивание"},
      {"nyxar", "Задержка атак", "Урон"},
      {"selene", "Сильный дух", "Со спутником"},
      {"ragnar", "Добивание", "Лечение"},
      {"iskra", "Горение", "Против существ"},
  }};
  // The tag of evolution `choice` (1 or 2) of a hero; "" when unknown.
  static std::string_view tag(std::string_view hero_id, int choice);

  // Dresses the shop's evolution button: hidden below level 5; the prompt
  // with the "intent" gem while the evolution is open (the gem pulses the
  // first time a button gets the prompt, unless effects are reduced); the
  // chosen evolution's picture and text afterwards. `compact` is the
  // large-card view's button.
  static void badge(engine::Button& button, const Participant& player, bool compact);

  // The label's font shrinks by 1 from `start` to `floor` while its text,
  // wrapped at `width`, is taller than `max_height`.
  static void shrink_to_height(engine::Label& label, double width, int start, int floor, double max_height);

  AwakeningPicker();
  std::string_view class_name() const override { return "AwakeningPicker"; }

  // Builds the picker for the seat; `seconds` is the shop's clock text ("" offline),
  // `schools` the run's active schools. Attach it first: the focus goes to card 1.
  void open(const Participant& player, std::string_view seconds, std::span<const std::string> schools);
  // Every online clock tick: locks or unlocks and shows the clock.
  void sync(bool locked, std::string_view seconds);
  // A card pressed: it becomes the choice (ignored while locked).
  void select(int choice);
  // The confirm pressed: emits once and leaves (ignored while locked or with no choice).
  void confirm();
  // Closes without a choice.
  void later();

  Signal<int> confirmed;

  int choice() const { return _choice; }
  bool locked() const { return _locked; }
  const std::array<std::string, 2>& totals() const { return _totals; }

  std::array<engine::Button*, 2> cards{};
  std::array<engine::Label*, 2> status{};
  std::array<engine::Label*, 2> descriptions{};
  engine::Label* hint = nullptr;
  engine::Label* clock = nullptr;
  engine::Button* confirm_button = nullptr;
  engine::Button* later_button = nullptr;

 protected:
  void unhandled_input(engine::InputEvent& event) override;

 private:
  void _backdrop();
  void _head(engine::Control& page, const Participant& player, std::string_view seconds);
  void _card(engine::Control& row, int choice);
  void _focus(int choice, bool gained);
  void _restyle();
  void _sync_controls();

  std::string _hero;
  std::array<std::string, 2> _totals;
  int _choice = 0;
  bool _locked = false;
  bool _done = false;
};

}  // namespace velkor
