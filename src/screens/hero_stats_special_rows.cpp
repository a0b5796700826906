/*
 * Lists the shields, heals and lasting damage that a hero's passive, relics, school bonuses,
 * periodic effects and recipe can trigger in battle. `_special` tests one condition after another
 * and appends to `rows`, so the order of the tests is the order of the rows, and one side can
 * match many of them. Shields go straight to `_row` with finished text, while heals and lasting
 * damage pass through `_heal` and `_dot` together with the bonus sources and the effect counts.
 */
#include "catalog/game_database.h"
#include "screens/hero_stats.h"

namespace velkor {

namespace {

// One source key serves every hero's passive. A side has a single hero, so passives of different
// heroes never meet under it.
constexpr std::string_view HERO_PASSIVE = "_hero_passive";

// The duel's numbers of the effects that no runtime card carries.
constexpr double SELENE_SHIELD = 30.0;
// These numbers are written out here and not read from the engine, so a change to the battle rule
// has to be repeated by hand.
constexpr double ISKRA_SHIELD = 18.0;
constexpr double ISKRA_SHIELD_FROM_3 = 30.0;
constexpr double ISKRA_BURN_DPS = 8.0;
constexpr double ISKRA_BURN_SECONDS = 3.0;
constexpr double RAGNAR_HEAL = 18.0;
constexpr double SOUL_THREAD_HEAL = 85.0;
constexpr double EMBER_BELL_DPS = 26.0;
constexpr double EMBER_BELL_SECONDS = 4.0;
// A share of maximum health, not points: with `max_hp` 1000 the row shows 180. The hourglass and
// Bran shares below work the same way.
constexpr double BLOOD_LOTUS_LIMIT = 0.18;
constexpr double HOURGLASS_SHIELD = 0.1;
constexpr double SOLAN_SHIELD = 29.0;
constexpr double BRAN_SHIELD = 0.02;
constexpr double BRAN_SHIELD_FROM_3 = 0.04;
constexpr double EID_SHIELD = 35.0;
constexpr double FLASK_DPS = 5.0;
constexpr double FLASK_SECONDS = 3.0;
constexpr double NIMA_DPS = 6.0;
constexpr double NIMA_SECONDS = 3.0;
constexpr double NIMA_HEAL = 15.0;
constexpr double FIRE_HIT_DPS = 6.0;
constexpr double FIRE_HIT_SECONDS = 3.0;
constexpr double INFERNO_DPS = 10.0;
constexpr double INFERNO_SECONDS = 3.0;
constexpr double CLOUD_DPS = 14.0;
constexpr double CLOUD_SECONDS = 5.0;
// From here on the heals are shares of maximum health as well: 0.14 of 1000 is 140.
constexpr double SOUL_LAMP_HEAL = 0.14;
constexpr double ORIN_HEAL = 0.05;
constexpr double CRIMSON_HEAL = 0.04;
constexpr double SECOND_LIFE_HEAL = 0.05;

// Prefixes the row key, so the relic "hourglass" gets "shield:hourglass" and its shield cannot
// collide with another kind of row from the same source. The plain source is passed along as the
// last argument.
void shield_row(std::vector<StatRow>& rows, std::string_view source, std::string_view label, double amount,
                std::string hint) {
  HeroStats::_row(rows, std::string("shield:").append(source), label, amount, std::move(hint), std::string(source));
}

}  // namespace

// `side.hero_unit` must be set even for a hero without health-based rows, because its `max_hp` is
// read before any condition is tested.
void HeroStats::_special(std::vector<StatRow>& rows, BattleEngine& /*engine*/, const BattleSide& side,
                         const BonusTitles& sources, EffectCounts& effects) {
  const std::string_view hero = side.hero_id;
  const std::string& passive = side.hero.passive.name;
  const bool from_3 = side.level >= 3;
  const double max_hp = side.hero_unit->max_hp;
  // In the calls below `scales` is true exactly when the amount is a share of `max_hp`, and false
  // for flat amounts such as Ragnar's 18. Keep that pairing when adding a heal.
  auto heal = [&](std::string_view source, const std::string& title, double amount, bool scales) {
    _heal(rows, side, sources, effects, source, title, amount, 0.0, scales);
  };
  auto dot = [&](std::string_view source, const std::string& title, std::string_view kind, double dps,
                 double seconds) { _dot(rows, side, sources, effects, source, title, kind, dps, seconds); };

  if (hero == "selene") {
    shield_row(rows, HERO_PASSIVE, "Щит за удары", SELENE_SHIELD,
               passive + " за каждое третье попадание при живом спутнике или духе. Держится 4 с.");
  }
  if (hero == "iskra") {
    // Level 3 replaces the amount instead of adding to it: 18 at levels 1 and 2, 30 from level 3.
    shield_row(rows, HERO_PASSIVE, "Щит от ковки", from_3 ? ISKRA_SHIELD_FROM_3 : ISKRA_SHIELD,
               passive + " за каждое второе попадание. Держится 4 с.");
    dot(HERO_PASSIVE, passive + " при наличии щита. ", "burn", ISKRA_BURN_DPS, ISKRA_BURN_SECONDS);
  }
  // Below level 3 this passive has no heal row at all; Eid's shield, Orin's heal and Nima's heal
  // are gated the same way.
  if (hero == "ragnar" && from_3) heal(HERO_PASSIVE, passive + " за каждое второе попадание. ", RAGNAR_HEAL, false);
  if (side.has_relic("soul_thread")) {
    heal("soul_thread", "Нить судьбы при гибели своего существа. До двух раз. ", SOUL_THREAD_HEAL, false);
  }
  if (side.has_relic("ember_bell")) {
    dot("ember_bell", "Колокол искр после третьего активного навыка. ", "burn", EMBER_BELL_DPS, EMBER_BELL_SECONDS);
  }
  if (side.has_relic("blood_lotus")) {
    shield_row(rows, "blood_lotus", "Предел лотоса", max_hp * BLOOD_LOTUS_LIMIT, GameDatabase::relic("blood_lotus").desc);
  }
  if (side.has_relic("hourglass")) {
    shield_row(rows, "hourglass", "Щит часов", max_hp * HOURGLASS_SHIELD, GameDatabase::relic("hourglass").desc);
  }
  if (hero == "solan") {
    shield_row(rows, HERO_PASSIVE, "Щит за удары", SOLAN_SHIELD, passive + " за каждое третье попадание. Держится 3 с.");
  }
  if (hero == "bran") {
    // With `max_hp` 1000 this is 20 below level 3 and 40 from level 3.
    shield_row(rows, HERO_PASSIVE, "Ответный щит", max_hp * (from_3 ? BRAN_SHIELD_FROM_3 : BRAN_SHIELD),
               passive + ". После трёх атак врага следующий удар даёт щит на 2 с.");
  }
  if (hero == "eid" && from_3) {
    shield_row(rows, HERO_PASSIVE, "Щит за навыки", EID_SHIELD,
               passive + ". После трёх разных активных навыков даёт щит на 3 с.");
  }
  // Strength and duration come from the flag itself, whereas the flask below uses the constants
  // above.
  if (side.flags.poison_on_hit) {
    dot("_syn_poison_hit", "Яд ×2 при попадании героя. ", "poison", side.flags.poison_on_hit->dps,
        side.flags.poison_on_hit->duration);
  }
  if (side.flags.relic_poison) {
    dot("poison_flask", GameDatabase::relic("poison_flask").name + " при попадании героя. ", "poison", FLASK_DPS,
        FLASK_SECONDS);
  }
  if (hero == "nima") {
    dot(HERO_PASSIVE, passive + " за каждое четвёртое попадание. ", "poison", NIMA_DPS, NIMA_SECONDS);
    if (from_3) heal(HERO_PASSIVE, passive + " при первом уроне этого яда. ", NIMA_HEAL, false);
  }
  // The flag carries only the chance, as a fraction: 0.25 is shown as 25%. The burn's strength and
  // length are the constants.
  if (side.flags.fire_burn_on_hit) {
    dot("_syn_fire_hit",
        std::string("Огонь ×2 при попадании с шансом ").append(_num(*side.flags.fire_burn_on_hit * 100.0)).append("%. "),
        "burn", FIRE_HIT_DPS, FIRE_HIT_SECONDS);
  }
  // Each periodic effect gets its row under its own source key, with its own interval in the text
  // but fixed damage numbers. Kinds other than these two add no row here.
  for (const PeriodicEffect& periodic : side.periodics) {
    const std::string title = std::string(periodic.name).append(" раз в ").append(_num(periodic.interval)).append(" с. ");
    if (periodic.kind == "inferno") dot(periodic.source_key, title, "burn", INFERNO_DPS, INFERNO_SECONDS);
    if (periodic.kind == "poison_cloud") dot(periodic.source_key, title, "poison", CLOUD_DPS, CLOUD_SECONDS);
  }
  // Despite the name, this is a fraction and not a percentage: 0.03 with `max_hp` 1000 heals 30.
  // Zero means the effect is absent, while the next flag is tested for presence.
  if (side.flags.crit_heal_pct > 0.0) {
    heal("blood_chalice", GameDatabase::relic("blood_chalice").name + " при прямом крите героя. ",
         max_hp * side.flags.crit_heal_pct, true);
  }
  if (side.flags.blood_moon_crit_heal) {
    heal("_syn_blood", "Кровь ×6 при крите. ", max_hp * *side.flags.blood_moon_crit_heal, true);
  }
  if (side.has_relic("soul_lamp")) {
    heal("soul_lamp", GameDatabase::relic("soul_lamp").name + " перед первой ультой. ", max_hp * SOUL_LAMP_HEAL, true);
  }
  if (hero == "orin" && from_3) {
    heal(HERO_PASSIVE, passive + " при первой потере щита от удара врага. ", max_hp * ORIN_HEAL, true);
  }
  // A side holds one recipe, so at most one of the two rows appears: with `max_hp` 1000 it heals
  // 40 for "crimson" and 50 for "second_life".
  if (side.recipe == "crimson" || side.recipe == "second_life") {
    const double share = side.recipe == "crimson" ? CRIMSON_HEAL : SECOND_LIFE_HEAL;
    heal(side.recipe,
         std::string("Сочетание «").append(GameDatabase::recipe_info(side.recipe).name).append("» при срабатывании. "),
         max_hp * share, true);
  }
}

}  // namespace velkor
