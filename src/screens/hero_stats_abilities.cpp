/*
 * Builds a hero's ability sheet by setting up a battle engine from a copy of the participant and
 * reading the resulting side. The effect rows of that side feed two things: lines about healing
 * and mana, and the groups of rows from which the passive and ultimate texts are made. The
 * resource step runs last, because it puts lines both before and after those already gathered and
 * checks whether a source of healing is among them.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "screens/hero_stats.h"

namespace velkor {

namespace {

// Values of a row's source that mark the hero's own passive and ultimate; other sources are looked
// up as relic, recipe or skill ids.
constexpr std::string_view HERO_PASSIVE = "_hero_passive";
constexpr std::string_view ULTIMATE = "_ult";
constexpr double CLOVER_HEAL = 0.06;
constexpr int CLOVER_SCHOOLS = 3;

// The kind is the part of the id before the first colon, so "heal:x" gives "heal". Without a colon
// find returns npos and the whole id is the kind.
std::string kind_of(const std::string& id) { return id.substr(0, id.find(':')); }

std::string join(const std::vector<std::string>& parts, std::string_view glue) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += glue;
    text += parts[i];
  }
  return text;
}

std::string titles_of(const HeroStats::BonusTitles& sources, std::string_view key) {
  return sources.joined(key, ", ");
}

// Periodic passives return from _healing_source before this is asked, so the fallback serves the
// remaining heroes whose healing has no event of its own here.
std::string_view hero_heal_event(std::string_view hero) {
  if (hero == "ragnar") return "за каждое второе попадание";
  if (hero == "orin") return "при первом пробитии щита";
  if (hero == "nima") return "при первом уроне пыльцы";
  if (hero == "vlad") return "за попадание автоатакой";
  return "пассивно";
}

// An empty result means the source has no wording here, and _healing_source then drops the row
// from the heal list.
std::optional<std::string> heal_label(const BattleSide& side, std::string_view source) {
  if (source == ULTIMATE) return std::string("Ульта «").append(side.ult_name).append("»");
  if (source == "_syn_blood") return std::string("Кровь ×6 · при крите");
  if (source == "blood_chalice") return GameDatabase::relic(source).name + " · при прямом крите";
  if (source == "soul_lamp") return GameDatabase::relic(source).name + " · перед первой ультой";
  if (source == "soul_thread") return GameDatabase::relic(source).name + " · гибель своего существа, до двух раз";
  if (source == "crimson" || source == "second_life") {
    const CombinationRecord& recipe = GameDatabase::recipe_info(source);
    return std::string(recipe.name)
        .append(" · ")
        .append(source == "crimson" ? "крит автоатаки" : "гибель своего существа")
        .append(", откат ")
        .append(HeroStats::_num(recipe.cooldown))
        .append(" с");
  }
  // Skills are tried after the fixed ids, and has_skill guards the lookup, so an unknown source
  // reaches the empty result below.
  if (GameDatabase::has_skill(source)) {
    const SkillRecord& card = GameDatabase::skill(source);
    const std::string_view event =
        card.trigger == "on_crit" ? "при крите" : card.trigger == "mana" ? "за 100 заряда ритуала" : "за применение";
    return std::string(card.name).append(" · ").append(event);
  }
  return std::nullopt;
}

// The mana gains no row carries: heroes, relics and combos. Names are views
// of the catalog's own texts.
struct ManaGain {
  bool applies;
  std::string_view name;
  // Base amount, before _mana converts it for this side.
  double amount;
  // Appended straight after the number, so each text starts with its own space.
  std::string_view condition;
};

std::array<ManaGain, 11> mana_gains(const BattleSide& side) {
  const auto relic_name = [](std::string_view id) -> std::string_view {
    return GameDatabase::relic(id).name;
  };
  // The whole table is built on each call, including the rows that do not apply, so the ids passed
  // to relic_name are looked up even when the hero lacks the relic. A new entry also needs the
  // array size in the return type raised.
  return {{
      {side.hero_id == "selene" && side.level >= 3, "Брод духов", 6.0, " за каждое третье попадание"},
      {side.has_relic("soul_thread"), "Нить судьбы", 12.0, " при гибели своего существа, до двух раз"},
      {side.has_relic("frost_geode"), "Ледяная жеода", 20.0, " при первом оглушении или заморозке"},
      {side.has_relic("sun_dial"), "Солнечные часы", 35.0, " через 6 с, если ульты ещё не было"},
      {side.has_relic("dusk_feather"), "Перо сумерек", 25.0, " при первом уклонении"},
      {side.tactical_relic == "velkor_battery", relic_name("velkor_battery"), 55.0, " после первой ульты"},
      {side.tactical_relic == "mana_prism", relic_name("mana_prism"), 50.0, " впервые ниже 50% HP"},
      {side.has_relic("time_pulse"), relic_name("time_pulse"), 35.0, " впервые ниже 50% HP"},
      {side.recipe == "prism", "Призма", 20.0, " через 4 с"},
      {side.recipe == "violet", "Фиолетовый яд", 12.0, " за удар навыком по отравленному"},
      {!side.recipe.empty() && side.has_relic("seal_pair"), relic_name("seal_pair"), 20.0,
       " при срабатывании сочетания"},
  }};
}

}  // namespace

std::optional<HeroStats::HealLine> HeroStats::_healing_source(const BattleSide& side, const StatRow& row) {
  std::optional<std::string> label;
  if (row.source == HERO_PASSIVE) {
    const HeroPassive& passive = side.hero.passive;
    // A periodic heal is marked innate, which sends it to the sheet's regen field instead of the
    // heal list. It needs no label, since the interval already says when it happens.
    if (passive.trigger == "periodic") {
      return HealLine{std::string("+").append(row.value).append(" раз в ").append(_num(passive.cooldown_or_default()))
                          .append(" с"),
                      true};
    }
    label = std::string(passive.name).append(" · ").append(hero_heal_event(side.hero_id));
  } else {
    label = heal_label(side, row.source);
  }
  if (!label) return std::nullopt;
  return HealLine{label->append("   +").append(row.value).append(" HP"), false};
}

void HeroStats::_resources(BattleEngine& engine, const BattleSide& side, AbilitySheet& data,
                           const BonusTitles& sources) {
  const BattleUnit& unit = *side.hero_unit;
  // The cap is applied before formatting, so the line shows the share that counts and not the raw
  // sum. The value is a fraction: 0.15 is shown as 15%.
  const double lifesteal = std::min(LIFESTEAL_CAP, unit.base_lifesteal);
  if (lifesteal > 0.0) {
    data.heals.insert(data.heals.begin(),
                      std::string("Вампиризм · ").append(_num(lifesteal * 100.0)).append("% отнятого прямым уроном HP"));
  }
  const double heal_amp = side.mods.get(StatKey::heal_amp);
  if (heal_amp > 0.0) {
    // Read before the amplifier adds its own line, which would otherwise count as a source.
    // Lifesteal and clover are already in the list by now, while revival is added later and does
    // not count.
    const bool has_source = !data.heals.empty() || data.regen != "Нет";
    data.heals.push_back(std::string("+").append(_num(heal_amp * 100.0)).append("% к лечению").append(
        has_source ? " · уже учтено в HP" : " · нужен источник лечения"));
  }
  if (side.revive_available) {
    std::vector<std::string> causes;
    // The relic is named as a cause only when it is not the tactical one. If no cause is found,
    // the line falls back to a general word.
    if (side.has_relic("phoenix_heart") && side.tactical_relic != "phoenix_heart") {
      causes.push_back(GameDatabase::relic("phoenix_heart").name);
    }
    if (side.tier("light") >= 6) causes.emplace_back("Свет ×6");
    std::string cause = causes.empty() ? std::string("Возрождение") : join(causes, " + ");
    // Two causes still make one line with one revival per battle, so the text says that they share
    // the effect.
    if (causes.size() == 2) cause += " · общий эффект";
    // Revival HP is a share of maximum HP: 800 HP with a revive_pct of 0.3 gives 240.
    data.heals.push_back(cause.append(" · раз за бой возрождение с ").append(_num(unit.max_hp * side.revive_pct))
                             .append(" HP"));
  }
  const double regen = side.mods.get(StatKey::mana_regen);
  if (regen > 0.0) {
    data.mana_sources.insert(data.mana_sources.begin(), std::string("Приток +")
                                                            .append(_num(regen * 100.0))
                                                            .append("% уже учтён · ")
                                                            .append(titles_of(sources, "mana_regen")));
  }
  // Inserted at the front after the regeneration line, so starting mana ends up above it.
  if (unit.mana > 0.0) {
    data.mana_sources.insert(data.mana_sources.begin(),
                             std::string("На старте · ").append(titles_of(sources, "start_mana")));
  }
  for (const ManaGain& gain : mana_gains(side)) {
    if (!gain.applies) continue;
    data.mana_sources.push_back(
        std::string(gain.name).append(" · +").append(_num(_mana(engine, side, gain.amount))).append(gain.condition));
  }
}

AbilitySheet HeroStats::abilities(const Participant& p, std::span<const std::string> schools) {
  const std::optional<Participant> copy = _copy(p);
  if (!copy) return {};
  const std::unique_ptr<BattleEngine> engine = _setup(*copy, schools);
  const BattleSide& side = engine->sides[0];
  const BattleUnit& unit = *side.hero_unit;
  std::vector<StatRow> rows;
  rows.reserve(USUAL_ROWS);
  _effects(rows, *engine, side, BonusTitles{}, false);  // the sheet shows no row hints, so reads no titles

  AbilitySheet data;
  data.id = side.hero_id;
  data.hero = side.hero;
  data.level = side.level;
  data.team = copy->extra.contains("team");
  // The star count is consulted only for a participant with a team; otherwise the flag is false at
  // once.
  data.show_team_hp = data.team && GameSession::build_stars(*copy) * 6 >= BattleEngine::TEAM_STAR_THRESHOLD;
  data.hp = _num(unit.max_hp);
  data.mana_start = unit.mana;
  data.mana_attack = _num(_mana(*engine, side, MANA_PER_ATTACK));
  data.mana_hit = _num(_mana(*engine, side, MANA_PER_HIT_TAKEN));
  // The damage-over-time share is taken from the base amount first, and the product then goes
  // through _mana like the other two gains.
  data.mana_tick = _num(_mana(*engine, side, MANA_PER_HIT_TAKEN * DOT_MANA_SHARE));
  data.ritual = !side.rituals.empty();
  // Ritual charge takes only a part of the mana regeneration bonus. If the bonus were 0.2 and the
  // share 0.5, the charge per attack would grow by 10%, not 20%.
  data.ritual_attack =
      _num(RITUAL_CHARGE_PER_ATTACK * (1.0 + side.mods.get(StatKey::mana_regen) * RITUAL_REGEN_SHARE));

  RowGroups passive;
  RowGroups ult;
  for (StatRow& row : rows) {
    // An own copy of the text, so it stays valid as the map key while the row it came from is
    // moved.
    const std::string kind = kind_of(row.id);
    if (kind == "heal") {
      // A heal of the passive or ultimate is used twice: here for the heal list or regen, and
      // below in the group for its text.
      if (const std::optional<HealLine> line = _healing_source(side, row)) {
        if (line->innate) {
          data.regen = line->text;
        } else {
          data.heals.push_back(line->text);
        }
      }
    } else if (kind == "gain" && GameDatabase::has_skill(row.source)) {
      data.mana_sources.push_back(
          std::string(GameDatabase::skill(row.source).name).append("   +").append(row.value).append(" маны за применение"));
    }
    // Read last, so the row can move into its group.
    if (row.source == HERO_PASSIVE) {
      passive[kind].push_back(std::move(row));
    } else if (row.source == ULTIMATE) {
      // Rows keep their order within a kind. _ultimate relies on it when it pairs rows with
      // actions one after another.
      ult[kind].push_back(std::move(row));
    }
  }
  data.passive = _passive(side, *engine, passive);
  data.ult = _ultimate(side, ult);
  if (side.has_relic("clover")) {
    // Progress is capped at three, so five active schools still show 3/3. The heal per use is 6%
    // of maximum HP raised by the heal bonus: 1000 HP with a bonus of 0.25 gives 1000 * 0.06 *
    // 1.25 = 75.
    const int cast = std::min(CLOVER_SCHOOLS, GameDatabase::active_school_count(copy->build));
    data.heals.insert(data.heals.begin(),
                      std::string(GameDatabase::relic("clover").name)
                          .append(" · примените навыки 3 школ (")
                          .append(std::to_string(cast))
                          .append("/3) · до ")
                          .append(_num(unit.max_hp * CLOVER_HEAL * (1.0 + side.mods.get(StatKey::heal_amp))))
                          .append(" HP × 3"));
  }
  // Only the mana lines name bonus titles, and only when they are shown.
  const bool names_mana = side.mods.get(StatKey::mana_regen) > 0.0 || unit.mana > 0.0;
  // One bit per StatKey, at the position of its enum value, so both keys must have values below 32
  // to fit the mask.
  constexpr uint32_t MANA_KEYS = (uint32_t{1} << static_cast<unsigned>(StatKey::mana_regen)) |
                                 (uint32_t{1} << static_cast<unsigned>(StatKey::start_mana));
  // Building the cards and titles is skipped when neither line will appear. The test must cover
  // the conditions under which _resources reads the titles, or a line would be printed with an
  // empty list of sources.
  const BonusTitles sources =
      names_mana ? _sources(*engine, side, _build_cards(side), MANA_KEYS) : BonusTitles{};
  _resources(*engine, side, data, sources);
  return data;
}

}  // namespace velkor
