#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/build_entry.h"
#include "catalog/school_counts.h"
#include "catalog/skill_record.h"
#include "guide/combo_route.h"
#include "guide/goal_close.h"
#include "guide/offer_advice.h"

namespace velkor {

class GameSession;

// The arithmetic behind the shop's advice: how far a build is from every combo,
// the combo the shop steers toward (the plan) and its next step, the advice on
// each offer, whether one card completes the pinned combo, the school bonus a
// card reaches and a card's purpose in a phrase. Stateless; everything acts on
// the player's seat of the given tournament and changes nothing. Pure text and
// counting: no duel is set up, so the shop may call it on every refresh.
class ShopAdvice {
 public:
  struct TierLabels {
    std::string_view school;
    std::array<std::string_view, 3> labels;  // tiers 2, 4 and 6
  };
  static constexpr std::array<TierLabels, 10> TIER_LABELS = {{
      {"fire", {"+8% урона", "+15% по горящим", "45 урона всем"}},
      {"ice", {"Замедление на 2 с", "Заморозка · 22%", "Заморозка всех"}},
      {"poison", {"Яд от автоатак", "Крит яда · 20%", "+50% урона яда"}},
      {"shadow", {"+10% уклонения", "+15% шанса крита", "+35% по HP < 35%"}},
      {"light", {"Щит на 8% HP", "Отражение 15%", "Возрождение"}},
      {"lightning", {"Разряд · 20%", "Разряд от крита", "Оглушение всех"}},
      {"necro", {"Дух на старте", "Взрыв призывов", "Живая стража"}},
      {"blood", {"+10% вампиризма", "+25% при HP < 50%", "Крит лечит 6% HP"}},
      {"velkor", {"Мана на 25% быстрее", "Повтор навыка · 20%", "+20% урона навыков"}},
      {"tactics", {"+10 брони", "Оглушение · 20%", "−15% урона по вам"}},
  }};

  // Points missing for 4 + 2 at a and b points.
  static int missing(int a, int b);
  // The combo's progress at these counts; `schools` are the schools in play.
  // An empty route for an id that is no combo.
  static ComboRoute goal(std::string_view id, const SchoolCounts& counts, std::span<const std::string> schools,
                         const SchoolCounts& pools = {});
  // As goal, with the pools taken into account (4 for a school without an
  // entry) and the recipe's orientation fixed.
  static ComboRoute shop_goal(std::string_view id, const SchoolCounts& counts, std::span<const std::string> schools,
                              const SchoolCounts& pools = {});
  // The combo to steer toward, or an empty route.
  static ComboRoute plan(const GameSession& game, std::string_view pin, std::string_view previous = "");
  // The plan's next step in two lines.
  static std::string next_step(const GameSession& game, const ComboRoute& route);
  static bool can_replace(const GameSession& game, int slot);
  static std::string purpose(const SkillRecord& card);
  // The tier label reached at n points, or "".
  static std::string school_bonus(std::string_view school, int n);
  static GoalClose closes_goal(const GameSession& game, std::string_view target, std::span<const BuildEntry> future);
  static GoalClose finishing_card(const GameSession& game, const ComboRoute& route, int slot);
  static OfferAdvice preview(const GameSession& game, std::string_view skill_id, std::string_view pin,
                             const ComboRoute& planned = {});

 private:
  static ComboRoute _refused(std::string name, std::string text);
  static bool _is_spare(std::string_view id, const BuildEntry& entry, const SchoolCounts& counts,
                        std::span<const std::string> schools, const SchoolCounts& pools);
  static int _pick(const GameSession& game, const ComboRoute& route);
  static std::string _shape(std::string_view id);
};

}  // namespace velkor
