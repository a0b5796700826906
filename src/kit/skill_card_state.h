#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "run/refusal_texts.h"

namespace velkor {

// What a skill card shows for the state its caller hands it: the buy
// button's caption, whether it is enabled and shows the price, the outcome
// line with its colour, and the ribbon under it; plus what the buy action
// does and the card's hint and assistive texts. The card changes nothing in
// the run, so this is a pure function of the caller's facts.
class SkillCardState {
 public:
  // The offer-state reasons of the run model; any other code is shown by its own text.
  static constexpr std::string_view BUYABLE = "";
  static constexpr std::string_view SOLD = RefusalTexts::pattern(Refusal::offer_sold);
  static constexpr std::string_view POOL_EMPTY = RefusalTexts::pattern(Refusal::offer_pool_empty);
  static constexpr std::string_view NO_GOLD = RefusalTexts::pattern(Refusal::offer_no_gold);
  static constexpr std::string_view NO_SLOT = RefusalTexts::pattern(Refusal::offer_no_slot);
  static constexpr std::string_view NO_CHOICE = RefusalTexts::pattern(Refusal::offer_no_choice);

  struct Facts {
    bool shop = true;  // "shop" mode, else "owned"
    std::string reason = {};
    std::string footer = {};
    int64_t cost = 0;
    int64_t balance = 0;
    bool can_replace = false;
    bool mystery = false;  // the sealed stub of a mystery offer
    bool for_goal = false;
    bool school_bonus = false;
    bool locked = false;
  };

  // What the buy action does.
  enum class BuyAction { nothing, replace, details, buy };

  explicit SkillCardState(Facts facts) : _facts(std::move(facts)) {}

  const Facts& facts() const { return _facts; }
  // The build is full but an owned card may make room for this offer.
  bool replacement_due() const { return _facts.can_replace && _facts.reason == NO_SLOT; }
  std::string caption() const;
  std::string outcome() const;
  engine::Color outcome_color() const;
  // None when there is no outcome line.
  std::optional<engine::Color> ribbon() const;
  bool shows_price() const;
  // Enabled exactly when unlocked and buyable or replaceable.
  bool buy_enabled() const { return !_facts.locked && (_facts.reason.empty() || replacement_due()); }
  // The replacement button is mint instead of bronze.
  bool mint_button() const { return replacement_due(); }
  // The hotkey digit drawn on the buy button (1 to 5), or 0 for none.
  int hotkey(int slot_number) const;
  // The buy action of a card; `card_disabled` is the card's own disabled
  // state, `replace_heard` whether anything listens for replacements.
  BuyAction buy_action(bool card_disabled, bool has_button, bool replace_heard) const;

  // "УЖЕ ИЗУЧЕНО" → "Уже Изучено".
  static std::string capitalised_words(std::string_view code);
  static std::string plan_caption(int copies);
  // The owned card's rank hint: by star, the fork's name at three stars;
  // empty when the card carries a price.
  static std::string rank_hint(int star, std::string_view card_id, int branch, int64_t cost);
  static std::string card_name_text(std::string_view name, std::string_view school, bool for_goal,
                                    std::string_view plan_caption);
  static std::string owned_tooltip(std::string_view name, int star, std::string_view fork_name);

 private:
  Facts _facts;
};

}  // namespace velkor
