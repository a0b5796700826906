// The verdict line of a duel and the tips for the next meeting.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text_format.h"
#include "guide/duel_sides.h"
#include "guide/guide.h"

namespace velkor {

namespace {

// The health left as a share of the maximum, "61.3%" (a decimal point).
std::string health_share(const Value& side) {
  // Both the fallback and the clamp keep the divisor at 1 or more, so a record with no maximum or
  // a zero one still gives a number. 613 of 1000 health gives 61.3.
  const double share = 100.0 * get_real(side, "hero_hp", 0.0) / std::max(1.0, get_real(side, "hero_max_hp", 1.0));
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", share);
  return text;
}

// Compares the printed shares, not the raw numbers. 61.31 and 61.34 both print as "61.3%", and the
// sentence then names the side with more health instead of showing two equal figures beside a win
// or a loss.
std::string timeout_line(const DuelRecord& duel) {
  const std::string mine = health_share(duel_side(duel, duel.my_side));
  const std::string theirs = health_share(duel_side(duel, 1 - duel.my_side));
  if (mine == theirs) {
    return duel.won ? "Время вышло. У вас осталась большая доля здоровья."
                    : "Время вышло. У соперника осталась большая доля здоровья.";
  }
  return "Время вышло. У вас осталось " + mine + " здоровья, у соперника " + theirs + ".";
}

// The last key moment that finished the duel for the winning side, if any.
const Value* finishing_moment(const DuelRecord& duel, int winner) {
  if (!duel.moments.is_array()) return nullptr;
  // Walks backwards, so when several moments match, the latest one is returned. The pointer leads
  // into duel.moments and is good only while that record lives unchanged.
  for (auto it = duel.moments.rbegin(); it != duel.moments.rend(); ++it) {
    if (!it->is_object()) continue;
    // The -1 fallback matches neither side 0 nor side 1, so a moment with no side is passed over.
    if (get_string(*it, "type", "") == "finish" && get_int(*it, "side", -1) == winner) return &*it;
  }
  return nullptr;
}

// Rounding up keeps a hero with 0.2 health from being shown with 0 HP.
long long rounded_up(double value) { return static_cast<long long>(std::ceil(value)); }

}  // namespace

// Ties and timeouts leave first, because the rest words the result as a win by a last blow.
std::string Guide::facts(const DuelRecord& duel) {
  if (duel.reason == "tie") return "Равенство. Победителя определил жребий.";
  if (duel.reason == "timeout") return timeout_line(duel);

  const int winner = duel.won ? duel.my_side : 1 - duel.my_side;
  char survivor[96];
  // Cyrillic letters take two bytes each in UTF-8: the longer sentence needs 54 bytes besides its
  // number, which fits the 96.
  std::snprintf(survivor, sizeof survivor, duel.won ? "У вашего героя осталось %lld HP." : "У героя соперника осталось %lld HP.",
                rounded_up(get_real(duel_side(duel, winner), "hero_hp", 0.0)));
  const Value* finish = finishing_moment(duel, winner);
  if (finish == nullptr) return survivor;

  const std::string key = get_string(*finish, "source_key", "");
  const bool basic = key == "_basic" || key == "_attack";
  const std::string source = basic ? std::string("автоатака") : "«" + get_string(*finish, "source", "") + "»";
  // display_hp wins over amount whenever the moment carries it, even if it is zero.
  const double blow = has_member(*finish, "display_hp") ? get_real(*finish, "display_hp", 0.0)
                                                        : get_real(*finish, "amount", 0.0);
  return TextFormat::decimal(get_real(*finish, "time", 0.0), 2) + " с   ·   " +
         (duel.won ? "Ваш последний удар" : "Последний удар соперника") + " — " + source + " (−" +
         std::to_string(rounded_up(blow)) + " HP).  " + survivor;
}

// Each tip gets a weight that is a ratio, so tips about health, time and attack damage can be
// ranked together. The summary page shows the first ones in this order.
std::vector<PressureTip> Guide::_pressure(const DuelRecord& duel) {
  const Value& mine = duel_side(duel, duel.my_side);
  const Value& rival = duel_side(duel, 1 - duel.my_side);
  const double hp = std::max(1.0, get_real(rival, "hero_max_hp", 1000.0));
  const double shield = get_real(rival, "shield_absorbed", 0.0);
  const double heal = get_real(rival, "healing", 0.0);
  const double control = get_real(mine, "control_seconds", 0.0);
  // A missing or zero duration counts as 90 seconds, and a very short one as 1, so the control
  // share below has a usable divisor.
  const double duration = std::max(1.0, duel.duration > 0.0 ? duel.duration : 90.0);
  // A tenth of the rival's health, but at least 30: 1000 health asks for 100 points, 200 health
  // still asks for 30.
  const double notable = std::max(30.0, hp * 0.1);

  std::vector<PressureTip> tips;
  char text[256];
  if (shield >= notable) {
    std::snprintf(text, sizeof text, "Щиты соперника поглотили %lld урона. Периодический яд обходит щиты.",
                  std::llround(shield));
    tips.push_back({"poison", text, shield / hp});
  }
  if (heal >= notable) {
    std::snprintf(text, sizeof text, "Соперник восстановил %lld HP. Попробуйте нанести больше урона в начале боя.",
                  std::llround(heal));
    tips.push_back({"fire", text, heal / hp});
  }
  // Both limits must be met. In a 90 second duel the share asks for 5.4 seconds; in a 10 second
  // one it asks for 0.6, so the 0.75 floor decides.
  if (control >= 0.75 && control / duration >= 0.06) {
    std::snprintf(text, sizeof text, "Вы были под контролем %.2f с. «Поток маны» ускоряет заряд главного умения.",
                  control);
    tips.push_back({"velkor", text, control / duration});
  }
  double total = 0.0;
  double basic = 0.0;
  for (const Value& source : get_array(rival, "sources")) {
    if (!source.is_object()) continue;
    // The choice between hp_loss and damage is made per source, so one total may mix the two.
    const double hurt = has_member(source, "hp_loss") ? get_real(source, "hp_loss", 0.0) : get_real(source, "damage", 0.0);
    total += hurt;
    const std::string key = get_string(source, "key", "");
    if (key == "_basic" || key == "_attack") basic += hurt;
  }
  // With 120 of 400 points from basic attacks the share is 0.3 and the tip appears with that
  // weight.
  if (basic >= 30.0 && basic >= total * 0.25) {
    std::snprintf(text, sizeof text, "Автоатаки соперника нанесли %lld урона. Броня снижает их урон.", std::llround(basic));
    tips.push_back({"tactics", text, basic / total});
  }
  // The stable sort leaves tips of equal weight in the order they were added above.
  std::stable_sort(tips.begin(), tips.end(),
                   [](const PressureTip& a, const PressureTip& b) { return a.weight > b.weight; });
  return tips;
}

}  // namespace velkor
