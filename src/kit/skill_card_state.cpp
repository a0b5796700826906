/*
 * Derives what a card shows and what a press does from the facts stored at construction, largely
 * by matching the reason text against known refusal codes. An empty reason means the offer can be
 * bought. caption(), outcome() and outcome_color() branch on the same codes, so a new code has to
 * be considered in each of them. ribbon() depends on outcome(): with no outcome text there is no
 * ribbon. The static helpers at the end work from their arguments and the catalogue, not from the
 * stored facts.
 */
#include "kit/skill_card_state.h"

#include <algorithm>

#include "base/unicode_case.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"

namespace velkor {

using engine::Color;

namespace {

constexpr Color WARN = Color::hex(0xffb099ff);
constexpr Color RIBBON_REPLACE = Color::hex(0x005d58ff);
constexpr Color RIBBON_REFUSED = Color::hex(0x842e21ff);
constexpr Color RIBBON_SPENT = Color::hex(0x473029ff);
constexpr Color RIBBON_RUNE = Color::hex(0x753390ff);
constexpr Color RIBBON_GREEN = Color::hex(0x006b59ff);
constexpr Color RIBBON_PLAIN = Color::hex(0x432619ff);

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The length in bytes of the UTF-8 sequence led by `lead`.
size_t sequence_length(unsigned char lead) {
  // A continuation byte or other invalid lead counts as one byte, so a walk over broken text still
  // moves forward.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;
}

}  // namespace

std::string SkillCardState::caption() const {
  const std::string& reason = _facts.reason;
  if (reason.empty()) return "Купить";
  if (reason == SOLD) return "Куплено";
  if (reason == NO_GOLD) return "Цена";
  if (reason == NO_SLOT) return replacement_due() ? "Заменить" : "Нет места";
  if (reason == POOL_EMPTY) return "Нет в запасе";
  return capitalised_words(reason);
}

std::string SkillCardState::outcome() const {
  const std::string& reason = _facts.reason;
  if (reason.empty()) {
    // The caller's footer takes precedence over the remaining balance. With no footer and a
    // balance below the cost, the line stays empty and ribbon() returns none.
    if (!_facts.footer.empty()) return _facts.footer;
    if (_facts.balance >= _facts.cost) {
      return std::string("Останется ").append(GameSession::coins(_facts.balance - _facts.cost));
    }
    return "";
  }
  if (reason == SOLD) return "Куплено";
  if (reason == NO_GOLD) {
    return std::string("Не хватает ")
        .append(GameSession::coins(std::max<int64_t>(0, _facts.cost - _facts.balance)))
        .append(" монет");
  }
  if (reason == NO_SLOT) return replacement_due() ? "Выберите, что убрать" : "Все места заняты";
  if (reason == POOL_EMPTY) return "";
  return _facts.footer;
}

Color SkillCardState::outcome_color() const {
  const std::string& reason = _facts.reason;
  if (reason.empty()) return _facts.footer.empty() ? UiKit::CARD_SUBTLE : UiKit::GREEN;
  if (reason == SOLD) return UiKit::CARD_SUBTLE;
  if (reason == NO_GOLD) return WARN;
  if (reason == NO_SLOT) return replacement_due() ? UiKit::GOLD : WARN;
  return UiKit::GREEN;
}

std::optional<Color> SkillCardState::ribbon() const {
  if (outcome().empty()) return std::nullopt;
  // Comes before the reason test, because a replaceable offer has the reason NO_SLOT and would
  // otherwise get the refusal colour.
  if (replacement_due()) return RIBBON_REPLACE;
  const std::string& reason = _facts.reason;
  if (!reason.empty()) return reason == NO_GOLD || reason == NO_SLOT ? RIBBON_REFUSED : RIBBON_SPENT;
  // The prefix wins over the goal and school flags below, so a marked footer keeps this colour
  // even when for_goal is set.
  if (starts_with(_facts.footer, "✦")) return RIBBON_RUNE;
  if (_facts.for_goal || _facts.school_bonus) return RIBBON_GREEN;
  if (starts_with(_facts.footer, "Бонус") || _facts.footer == "Ваш заказ") return RIBBON_GREEN;
  return RIBBON_PLAIN;
}

bool SkillCardState::shows_price() const {
  const std::string& reason = _facts.reason;
  // A mystery offer keeps its price whatever the reason, even when sold.
  return _facts.mystery || reason.empty() || reason == NO_GOLD || reason == NO_SLOT;
}

int SkillCardState::hotkey(int slot_number) const {
  return buy_enabled() && slot_number >= 1 && slot_number <= 5 ? slot_number : 0;
}

SkillCardState::BuyAction SkillCardState::buy_action(bool card_disabled, bool has_button, bool replace_heard) const {
  if (!_facts.shop || card_disabled || _facts.locked || !has_button || !buy_enabled()) return BuyAction::nothing;
  // A replaceable offer is not bought directly: with a listener the press leads to the
  // replacement, without one to the details.
  if (replacement_due()) return replace_heard ? BuyAction::replace : BuyAction::details;
  return _facts.reason.empty() ? BuyAction::buy : BuyAction::nothing;
}

std::string SkillCardState::capitalised_words(std::string_view code) {
  std::string out;
  bool word_start = true;
  for (size_t i = 0; i < code.size();) {
    // Clamped to the bytes left, so a sequence cut off at the end cannot push i past the end of
    // the text.
    const size_t length = std::min(sequence_length(static_cast<unsigned char>(code[i])), code.size() - i);
    const std::string_view letter = code.substr(i, length);
    // Only a space starts a new word: a letter after a hyphen is lowered like the rest.
    if (letter == " ") {
      out += ' ';
      word_start = true;
    } else {
      out += word_start ? UnicodeCase::upper(letter) : UnicodeCase::lower(letter);
      word_start = false;
    }
    i += length;
  }
  return out;
}

std::string SkillCardState::plan_caption(int copies) {
  return copies == 0 ? "Из вашего плана" : "Из вашего плана  ·  Уже есть";
}

std::string SkillCardState::rank_hint(int star, std::string_view card_id, int branch, int64_t cost) {
  if (cost > 0) return "";
  if (star <= 1) return "Улучшение";
  if (star == 2) return "Выбор пути";
  return ForkPaths::option(card_id, branch).name;
}

std::string SkillCardState::card_name_text(std::string_view name, std::string_view school, bool for_goal,
                                           std::string_view plan_caption) {
  std::string text = std::string("Подробнее. ").append(name).append(". ").append(GameDatabase::school_name(school));
  if (for_goal) text.append(". Подходит для сочетания.");
  if (!plan_caption.empty()) text.append(". ").append(plan_caption);
  return text;
}

std::string SkillCardState::owned_tooltip(std::string_view name, int star, std::string_view fork_name) {
  std::string text(name);
  text.append("   ");
  // Shows one to three stars whatever the input: 0 gives one, 5 gives three.
  for (int i = 0; i < std::clamp(star, 1, 3); ++i) text.append("★");
  return text.append("\n").append(fork_name);
}

}  // namespace velkor
