/*
 * Puts a card into words: its effect, its progress toward the school bonus and what buying or
 * improving it brings. describe works out the star, path, temper and school count once, then hands
 * them to _effect, _school_effect and _purchase. _effect assembles its sentence from the card's
 * stats, trigger and actions, each worded by its own helper; a helper that has no words for
 * something returns an empty string, which join leaves out.
 */
#include "guide/skill_notes.h"

#include <algorithm>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "run/game_session.h"
#include "screens/hero_stats.h"

namespace velkor {

namespace {

// Joins the non-empty pieces.
std::string join(const std::vector<std::string>& pieces, std::string_view joiner) {
  std::string text;
  for (const auto& piece : pieces) {
    // Skipping empty pieces before adding the joiner keeps stray commas out when a stat or action
    // has no words.
    if (piece.empty()) continue;
    if (!text.empty()) text += joiner;
    text += piece;
  }
  return text;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // replaced again. The pattern must not be empty, since an empty one matches everywhere and the
  // loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The pointer refers into the caller's build and is valid only as long as that build; null means
// the card is not owned.
const BuildEntry* find_entry(std::span<const BuildEntry> build, std::string_view id) {
  for (const BuildEntry& entry : build) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

std::vector<BuildEntry> entries_of(std::span<const std::string> ids) {
  std::vector<BuildEntry> build;
  build.reserve(ids.size());
  for (const auto& id : ids) build.push_back(SkillNotes::bare_entry(id));
  return build;
}

}  // namespace

// One number form for hero and card figures: the hero numbers' own.
std::string SkillNotes::_num(double value) { return HeroStats::_num(value); }

// Takes a share, not a percentage: 0.15 becomes "15%".
std::string SkillNotes::_pct(double value) { return _num(value * 100.0) + "%"; }

SkillWords SkillNotes::describe(std::string_view id, std::span<const std::string> build, bool offered,
                                std::span<const std::string> relics, std::span<const std::string> savings) {
  // The local vector owns the entries that the span below points to, so it has to live until the
  // inner call returns.
  const std::vector<BuildEntry> entries = entries_of(build);
  return describe(id, std::span<const BuildEntry>(entries), offered, relics, savings);
}

SkillWords SkillNotes::describe(std::string_view id, std::span<const BuildEntry> build, bool offered,
                                std::span<const std::string> relics, std::span<const std::string> savings) {
  const SkillRecord& card = GameDatabase::skill(id);
  if (card.empty()) return {};
  const BuildEntry* entry = find_entry(build, id);
  const int star = entry ? std::clamp(entry->star, 1, 3) : 1;
  // An entry without a path (a bare id, an older save) is scaled by its stars;
  // a bought card reads the values of its own growth step.
  const int branch = entry && entry->branch ? *entry->branch : -1;
  const int64_t temper = entry ? entry->temper : 0;
  const int count = GameDatabase::school_counts(build).of(card.school);
  const int tier = next_tier(count);
  const SchoolTier& bonus = GameDatabase::school(card.school).tier(tier);

  SkillWords words;
  // The star must be applied only once. With a path, ForkPaths returns values for that star and
  // the multiplier stays 1.0; without one, the catalog values are multiplied by star_mult. A card
  // that is not owned is shown at its base values.
  words.effect = branch >= 0 ? _effect(ForkPaths::skill(id, star, branch, temper), 1.0)
                             : _effect(card, entry ? GameDatabase::star_mult(star) : 1.0);
  // From 6 points on the text reads 6/6, even if the count is higher.
  words.school = count < 6 ? TextFormat::integer(count) + "/" + TextFormat::integer(tier) + " очков → "
                           : std::string("6/6 · Бонус действует. ");
  words.school += _school_effect(card.school, tier, bonus.desc);
  // Rank 0 tells _purchase that the card is not owned; star alone could not, as it is 1 in that
  // case too.
  words.purchase = _purchase(id, entry ? star : 0, branch, count, tier, bonus.title, offered, relics, savings);
  return words;
}

std::string SkillNotes::_effect(const SkillRecord& card, double mult) {
  std::vector<std::string> stats;
  for (const auto& [key, value] : card.stats.entries()) stats.push_back(_stat(key, value * mult));
  // A card without actions is purely passive, so its stats make up the whole sentence. Otherwise
  // they come first as a sentence of their own, before the trigger.
  if (card.actions.empty()) return "Постоянно — " + join(stats, ", ") + ".";

  std::string start = stats.empty() ? std::string() : join(stats, ", ") + ". ";
  start += _trigger(card) + " — ";
  // The first action's target decides this prefix for the whole sentence.
  if (card.actions.front().target == "all_enemies") start += "всем врагам ";

  std::vector<std::string> pieces;
  std::vector<std::string> buffs;
  std::string buff_duration;
  for (const ActionRecord& act : card.actions) {
    if (act.type != "buff") {
      pieces.push_back(_action(act, mult));
      continue;
    }
    // Buffs are held back and joined into one closing piece, wherever they stand among the
    // actions. That piece prints a single duration, the last one read, so it relies on a card's
    // buffs lasting equally long.
    buffs.push_back(_buff_words(act, act.value_or_default() * mult));
    buff_duration = _num(act.duration.value_or(0.0));
  }
  if (!buffs.empty()) pieces.push_back("на " + buff_duration + " с " + join(buffs, " и "));
  return start + join(pieces, ", ") + ".";
}

std::string SkillNotes::_buff_words(const ActionRecord& act, double value) {
  const std::string_view stat = act.stat_or_default();
  if (stat == "attack_pct") return "+" + _pct(value) + " урона";
  // The wording stops at the caps: a thorns value of 0.9 is shown as 85%, and the next line shows
  // dodge above 0.65 as 65%.
  if (stat == "thorns") return "отражение " + _pct(std::min(value, 0.85));
  if (stat == "dodge" && value > 0.65) return "уклонение 65%";
  return _stat(stat, value);
}

std::string SkillNotes::_damage_words(const ActionRecord& act, const std::string& amount, double mult) {
  // The first bonus found wins, so the order of these checks decides which one is named when an
  // action has several. Flat bonuses grow with mult, but the crit and low-HP bonuses are shares
  // and do not: at mult 1.5 a burn bonus of 20 reads 30, while a crit bonus of 0.25 stays 25%.
  if (act.burn_bonus) return amount + " урона, ещё " + _num(*act.burn_bonus * mult) + " по горящей цели";
  if (act.slow_bonus) return amount + " урона, ещё " + _num(*act.slow_bonus * mult) + " по замедленным";
  if (act.companion_bonus) {
    return amount + " урона, ещё " + _num(*act.companion_bonus * mult) + " при живом своём существе";
  }
  if (act.creature_bonus) return amount + " урона, ещё " + _num(*act.creature_bonus * mult) + " по существам";
  if (act.guaranteed_crit.value_or(false)) return "гарантированный крит с базовым уроном " + amount;
  if (act.crit_bonus) return amount + " урона с бонусом " + _pct(*act.crit_bonus) + " к шансу крита";
  if (act.low_hp_bonus) return amount + " урона (+" + _pct(*act.low_hp_bonus) + ", если у вас < 50% HP)";
  return amount + " урона" + (act.target == "attacker" ? " в ответ" : "");
}

std::string SkillNotes::_action(const ActionRecord& act, double mult) {
  // A share of maximum HP takes precedence over a flat amount and already carries " HP", which is
  // why the heal branch below adds the unit only to flat amounts. A share of 0.1 at mult 1.5 reads
  // "15% HP".
  const std::string amount = act.percent_max ? _pct(*act.percent_max * mult) + " HP"
                                             : _num(act.amount.value_or(0.0) * mult);
  const std::string duration = _num(act.duration.value_or(0.0));
  const std::string_view type = act.type;
  if (type == "damage") return _damage_words(act, amount, mult);
  if (type == "execute") {
    return amount + " урона, ещё " + _num(act.bonus_or_default() * mult) + " при HP цели ≤ " +
           _pct(act.threshold_or_default());
  }
  if (type == "status") {
    // Every status other than poison is worded as a burn.
    std::string kind = act.status_or_default() == "poison" ? "яд" : "ожог";
    if (act.target == "attacker") kind += " в ответ";
    return kind + " на " + duration + " с по " + _num(act.dps_or_default() * mult) + " урона/с";
  }
  // From here on, slow, brittle, freeze and stun ignore mult, as do mana and cooldown resets:
  // their figures are printed as the record holds them.
  if (type == "slow") return _pct(act.amount_or_default()).insert(0, 1, '+') + " к интервалу атак врага на " + duration + " с";
  if (type == "brittle") return "цель получает на " + _pct(act.value_or_default()) + " больше урона на " + duration + " с";
  if (type == "freeze") return "заморозка на " + duration + " с";
  if (type == "stun") return "оглушение на " + duration + " с";
  if (type == "shield") return "щит на " + amount;
  if (type == "heal") return "лечение на " + amount + (act.percent_max ? "" : " HP");
  if (type == "mana") return "+" + _num(act.amount.value_or(0.0)) + " маны ульты";
  if (type == "cooldown_reset") {
    return "−" + _num(act.seconds_or_default()) + " с к перезарядке навыков" +
           (act.once_per_cast.value_or(false) ? " (один раз даже с эхом)" : "");
  }
  if (type == "chain") {
    // jumps includes the first target: 4 means three more, and any other value, or none, is worded
    // as one more.
    return amount + " урона первой цели, 84% ещё " + (act.jumps.value_or(2) == 4 ? "трём" : "одной");
  }
  if (type == "summon") {
    const int count = act.count_or_default();
    // HP and attack scale with mult but the number of units does not; counts above 3 are still
    // worded as up to three.
    const char* units = count >= 3 ? "до трёх духов" : count == 2 ? "до двух духов" : "дух";
    return std::string(units) + " (" + _num(act.hp_or_default() * mult) + " HP, базовая атака " +
           _num(act.attack_or_default() * mult) + "). Всего 4 места со спутником";
  }
  return "";
}

std::string SkillNotes::_trigger(const SkillRecord& card) {
  const std::string_view trigger = card.trigger;
  std::string words;
  if (trigger == "mana") return "За 100 маны навыков";
  if (trigger == "on_hit") {
    words = "При попадании автоатакой";
  } else if (trigger == "on_damage_taken") {
    words = "При ударе по вам";
  } else if (trigger == "on_crit") {
    words = "При крите";
  } else if (trigger == "on_ally_death") {
    words = "При гибели своего призыва";
  } else {
    // Any trigger not named above is read as a cooldown. This return and the mana one skip the
    // chance suffix, so only event triggers show it, and only below 1.0: 0.3 adds "(шанс 30%)".
    return "Раз в " + _num(card.cooldown.value_or(0.0)) + " с";
  }
  if (card.chance_or_default() < 1.0) words += " (шанс " + _pct(card.chance_or_default()) + ")";
  return words;
}

std::string SkillNotes::_stat(std::string_view key, double value) {
  // Flat HP is a key of ForkPaths and is handled before the table is searched.
  if (key == ForkPaths::HP_FLAT) return "+" + _num(value) + " HP";
  for (const StatName& stat : STAT_NAMES) {
    if (stat.key != key) continue;
    // The sign comes from the stat's form, not from the value, so a reduction is passed as a
    // positive share: 0.08 prints as "−8%".
    const std::string sign = stat.form == NumberForm::percent_minus ? "−" : "+";
    const std::string number = stat.form == NumberForm::plain ? _num(value) : _pct(value);
    return sign + number + " " + std::string(stat.words);
  }
  return "";
}

std::string SkillNotes::_purchase(std::string_view id, int rank, int branch, int count, int tier,
                                  std::string_view title, bool offered, std::span<const std::string> relics,
                                  std::span<const std::string> savings) {
  if (rank >= 3) {
    const ForkOption path = ForkPaths::option(id, branch);
    return "★★★   ·   " + (path.empty() ? std::string("Путь") : path.name);
  }
  if (rank == 1 || rank == 2) {
    // The price is asked of GameSession instead of being worked out here. This temporary seat
    // gives it the card at its current rank plus the relics and savings passed in; the rest of the
    // seat keeps its defaults.
    Participant seat;
    seat.build.push_back(bare_entry(id, rank));
    seat.relics.assign(relics.begin(), relics.end());
    seat.swap_savings = std::vector<std::string>(savings.begin(), savings.end());
    return std::string(rank == 1 ? "Улучшить до ★★" : "Выбрать путь ★★★") + "   ·   " +
           GameSession::coins(GameSession::skill_price(seat, id)) + " монет";
  }
  if (!offered) return "Сначала купите навык.";
  if (count >= 6) return "Бонус школы уже максимальный. Карта добавит свой эффект.";
  std::string line = TextFormat::integer(count) + " → " + TextFormat::integer(count + 1) + " из " +
                     TextFormat::integer(tier) + ". ";
  // At 3 points with tier 4 the line reads "3 → 4 из 4" and names the bonus. At 2 points it reads
  // "2 → 3 из 4", and one more skill is left, as tiers lie two points apart.
  if (count + 1 == tier) return line + "Откроется бонус «" + std::string(title) + "».";
  return line + "До бонуса останется один новый навык.";
}

std::string SkillNotes::_school_effect(std::string_view school, int tier, std::string_view description) {
  struct FixedWords {
    std::string_view school;
    int tier;
    std::string_view words;
  };
  static constexpr std::array<FixedWords, 9> FIXED = {{
      {"necro", 2, "В начале боя дух с 80 HP и атакой 12."},
      {"necro", 4, "Гибель своего призыва наносит 35 урона вражескому герою."},
      {"necro", 6, ""},  // names the living guard's share, below
      {"fire", 2, "+8% урона. Автоатака с шансом 30% поджигает на 3 с по 6 урона/с."},
      {"fire", 6, "Раз в 5 с всем врагам 45 урона и ожог на 3 с по 10 урона/с."},
      {"ice", 6, "Раз в 7 с всем врагам 35 урона и заморозка на 1 с."},
      {"lightning", 2, "Автоатака с шансом 20% наносит ещё 25 урона цели и 20 второй цели."},
      {"poison", 2, "Автоатаки отравляют на 4 с по 4 урона/с сквозь щиты."},
      {"poison", 4, "Каждую секунду у яда есть шанс крита (+20%) с уроном ×1,6."},
  }};
  // A row in FIXED takes precedence over the catalog description. Empty words mark the one row
  // whose text has to be built at run time.
  for (const FixedWords& fixed : FIXED) {
    if (fixed.school != school || fixed.tier != tier) continue;
    if (!fixed.words.empty()) return std::string(fixed.words);
    return "Два духа (160 HP, атака 22). Дух с наименьшим HP берёт до " +
           TextFormat::integer(GameDatabase::LIVING_GUARD_PERCENT) + "% прямого урона после щита.";
  }
  std::string text(description);
  // The abbreviation loses its full stop here, so the closing stop has to be checked afterwards:
  // "2 сек." becomes "2 с" and then "2 с.".
  replace_all(text, "сек.", "с");
  replace_all(text, "ед./с", "урона/с");
  // The empty check must come first, since back() is undefined on an empty string; an empty
  // description ends up as a single full stop.
  if (text.empty() || text.back() != '.') text += ".";
  return text;
}

}  // namespace velkor
