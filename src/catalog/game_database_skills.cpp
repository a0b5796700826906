/*
 * Defines the skill cards as one constant table and serves them by id or by school. Four small
 * helpers give each row one of four shapes: active on a cooldown, active with a mana trigger,
 * passive answering an event, and passive made of stat modifiers alone. A row couples its text
 * with a list of actions and optional modifiers; nothing is executed here, the rows only describe
 * effects. The table is built on the first request, and id lookups go through an index made from
 * it, while the school query walks the table itself. An unknown id gives a blank record, an
 * unknown school an empty list.
 */
#include "catalog/action_builder.h"
#include "catalog/game_database.h"
#include "catalog/key_index.h"

namespace velkor {

namespace {

using S = StatKey;
using Actions = std::vector<ActionRecord>;

// Builds an active card that runs on a cooldown. The trigger string stays empty and the chance is
// nullopt, which marks the card as having neither an event to wait for nor a roll to pass. stats
// defaults to empty for cards without modifiers of their own; an active card may still have them,
// as poison_plague_reap does with its 0.1 poison_amp.
SkillRecord timed(std::string id, std::string name, std::string school, int rarity, double cooldown,
                  std::string visual, std::string desc, Actions actions, StatMods stats = {}) {
  // The braces fill SkillRecord by position, so this order must follow the order of its members.
  // Chance and cooldown are neighbours and both accept a number or nullopt, so swapping them would
  // still compile and turn a 3.8 second cooldown into a chance of 3.8.
  return {std::move(id),   std::move(name),    std::move(school),
          rarity,          "active",           "",
          std::nullopt,    cooldown,           std::move(visual),
          std::move(desc), std::move(actions), std::move(stats)};
}

// Reuses timed and then changes the trigger alone, so a ritual keeps the active kind and its
// cooldown, and a later change to timed reaches rituals too. Code that separates rituals from
// ordinary active cards has to look at the trigger, since the kind is the same for both. The table
// below gives each school exactly one ritual.
SkillRecord ritual(std::string id, std::string name, std::string school, int rarity, double cooldown,
                   std::string visual, std::string desc, Actions actions, StatMods stats = {}) {
  // The parameters are used up here: after these moves their contents are unspecified, so any
  // further adjustment has to read from and write to card.
  SkillRecord card = timed(std::move(id), std::move(name), std::move(school), rarity, cooldown,
                           std::move(visual), std::move(desc), std::move(actions), std::move(stats));
  // Replaces the empty string left by timed. Without this step a ritual could not be told from a
  // timed card.
  card.trigger = "mana";
  return card;
}

// Builds a passive card whose actions answer an event. trigger names the event, such as on_hit or
// on_crit, and chance is a fraction from 0 to 1, not a percentage: 0.35 goes with a text that says
// 35%, while 1 goes with texts that mention no chance at all. The record sets no cooldown, so the
// card itself states no pause between two activations.
SkillRecord triggered(std::string id, std::string name, std::string school, int rarity, std::string trigger,
                      double chance, std::string visual, std::string desc, Actions actions,
                      StatMods stats = {}) {
  // The reverse of timed: chance is filled and cooldown is nullopt. Whoever reads a card must
  // therefore check that either value is present before using it.
  return {std::move(id),   std::move(name),    std::move(school),
          rarity,          "passive",          std::move(trigger),
          chance,          std::nullopt,       std::move(visual),
          std::move(desc), std::move(actions), std::move(stats)};
}

// Builds a passive card that consists of stat modifiers, with no actions, chance or cooldown. The
// trigger holds the word aura in place of an event name, which keeps it apart from triggered
// cards, as those are passive too. Unlike in the other helpers, stats has no default here, so a
// card that would do nothing cannot be made by simply leaving it out.
SkillRecord aura(std::string id, std::string name, std::string school, int rarity, std::string visual,
                 std::string desc, StatMods stats) {
  // The bare braces near the end are the empty action list, and they hold its place so that stats
  // lands in the last member.
  return {std::move(id), std::move(name), std::move(school), rarity,          "passive", "aura",
          std::nullopt,  std::nullopt,    std::move(visual), std::move(desc), {},        std::move(stats)};
}

// Each effect is written twice, as words in the description and as values in the actions or
// modifiers, with nothing linking the two, so a balance change must touch both. Percentages become
// fractions: +8% attack speed is 0.08. Modifiers on a card are separate from buff actions:
// velkor_grand carries double_cast 0.08 as a modifier and grants skill_amp 0.25 for 5 seconds
// through an action. Modifiers use StatKey names, which the compiler checks, while a buff names
// its stat in a string, where a typo would still compile.
std::vector<SkillRecord> build_skills() {
  // Bonus setters differ in unit. low_hp_bonus is a share of the amount: by their texts,
  // blood_moon's 95 with 0.5 means 142.5, and blood_vow's 19 with 1 means 38. burn_bonus,
  // slow_bonus, companion_bonus, creature_bonus and the bonus of execute are flat: fire_anvil
  // deals 36 plus 24, so 60 to a burning target, and shadow_execution 105 plus 60, so 165 at or
  // below 35% HP, before other modifiers. jumps counts targets with the first included, so 4 in
  // storm_chain means up to four. The attacker target appears only on on_damage_taken cards, where
  // there is a source to strike back at.
  return {
      // fire
      timed("fire_ember", "Тлеющий уголёк", "fire", 1, 3.8, "projectile", "28 урона. Горение 6/с на 4 с.",
            {act("damage").amount(28).to("enemy"),
             act("status").status("burn").dps(6).duration(4).to("enemy")}),
      triggered("fire_cinder_step", "Пепельный шаг", "fire", 1, "on_hit", 0.3, "ember",
                "+8% скорости атаки. Автоатака с шансом 30% поджигает врага: горение 8/с на 3 с.",
                {act("status").status("burn").dps(8).duration(3).to("enemy")}, {{S::attack_speed, 0.08}}),
      timed("fire_inferno_orb", "Сфера инферно", "fire", 2, 5.4, "fireball",
            "42 урона всем врагам. Горение 8/с на 5 с.",
            {act("damage").amount(42).to("all_enemies"),
             act("status").status("burn").dps(8).duration(5).to("all_enemies")}),
      ritual("fire_blast", "Взрывная волна", "fire", 3, 8.5, "explosion",
             "70 урона всем врагам. Горение 10/с на 4 с.",
             {act("damage").amount(70).to("all_enemies"),
              act("status").status("burn").dps(10).duration(4).to("all_enemies")}),
      triggered("fire_incinerate", "Испепеление", "fire", 3, "on_crit", 1, "explosion",
                "+5% крита. Крит наносит врагу ещё 48 урона и поджигает его: горение 12/с на 3 с.",
                {act("damage").amount(48).to("enemy"),
                 act("status").status("burn").dps(12).duration(3).to("enemy")},
                {{S::crit, 0.05}}),
      timed("fire_meteor", "Метеор", "fire", 4, 12.5, "meteor",
            "115 урона всем врагам и оглушение на 0,3 с. Горение 18/с на 5 с.",
            {act("damage").amount(115).to("all_enemies"),
             act("status").status("burn").dps(18).duration(5).to("all_enemies"),
             act("stun").duration(0.3).to("all_enemies")}),
      // ice
      timed("ice_shard", "Ледяная стрела", "ice", 1, 4, "shard", "26 урона и замедление на 22% на 3 с.",
            {act("damage").amount(26).to("enemy"), act("slow").amount(0.22).duration(3).to("enemy")}),
      triggered("ice_rime", "Морозная кромка", "ice", 1, "on_hit", 0.35, "shard",
                "+5 брони. Автоатака с шансом 35% замедляет врага на 32% на 2,5 с.",
                {act("slow").amount(0.32).duration(2.5).to("enemy")}, {{S::armor, 5}}),
      timed(
          "ice_bulwark", "Ледяной бастион", "ice", 2, 7, "shield", "Щит 75. +12 брони на 5 с.",
          {act("shield").amount(75).to("self"), act("buff").stat("armor").value(12).duration(5).to("self")}),
      timed("ice_freeze", "Оковы льда", "ice", 3, 8.5, "nova", "35 урона и заморозка на 1,3 с.",
            {act("damage").amount(35).to("enemy"), act("freeze").duration(1.3).to("enemy")}),
      triggered("ice_brittle", "Хрупкость", "ice", 3, "on_hit", 0.35, "shatter",
                "+4 брони. Автоатака с шансом 35% делает врага хрупким: +18% получаемого урона на 3 с.",
                {act("brittle").value(0.18).duration(3).to("enemy")}, {{S::armor, 4}}),
      ritual("ice_absolute_zero", "Абсолютный ноль", "ice", 4, 13.5, "blizzard",
             "85 урона всем врагам и заморозка на 1,8 с. Затем замедление на 40% на 4 с.",
             {act("damage").amount(85).to("all_enemies"), act("freeze").duration(1.8).to("all_enemies"),
              act("slow").amount(0.4).duration(4).to("all_enemies")}),
      // poison
      timed("poison_dart", "Едкий дротик", "poison", 1, 3.9, "dart", "20 урона. Яд 8/с на 4 с.",
            {act("damage").amount(20).to("enemy"),
             act("status").status("poison").dps(8).duration(4).to("enemy")}),
      triggered("poison_blood", "Отравленная кровь", "poison", 1, "on_damage_taken", 0.35, "cloud",
                "+3% HP. Получив урон, с шансом 35% отравляет атакующего: яд 6/с на 3 с.",
                {act("status").status("poison").dps(6).duration(3).to("attacker")}, {{S::hp_pct, 0.03}}),
      timed("poison_plague_bomb", "Чумная бомба", "poison", 2, 6.8, "cloud",
            "20 урона всем врагам. Яд 10/с на 5 с.",
            {act("damage").amount(20).to("all_enemies"),
             act("status").status("poison").dps(10).duration(5).to("all_enemies")}),
      triggered("poison_decay", "Разложение", "poison", 3, "on_hit", 0.55, "cloud",
                "+20% урона яда. Автоатака с шансом 55% отравляет врага: яд 5/с на 4 с.",
                {act("status").status("poison").dps(5).duration(4).to("enemy")}, {{S::poison_amp, 0.2}}),
      ritual("poison_acid_rain", "Кислотный ливень", "poison", 3, 9, "rain",
             "35 урона всем врагам. Яд 14/с на 6 с.",
             {act("damage").amount(35).to("all_enemies"),
              act("status").status("poison").dps(14).duration(6).to("all_enemies")}),
      timed("poison_plague_reap", "Жатва чумы", "poison", 4, 12, "plague",
            "+10% урона яда. 75 урона всем врагам и яд 24/с на 6 с.",
            {act("damage").amount(75).to("all_enemies"),
             act("status").status("poison").dps(24).duration(6).to("all_enemies")},
            {{S::poison_amp, 0.1}}),
      // shadow
      timed("shadow_dagger", "Кинжал тьмы", "shadow", 1, 3.4, "slash",
            "34 урона. Шанс крита этого удара +20%.", {act("damage").amount(34).crit_bonus(0.2).to("enemy")}),
      aura("shadow_veil", "Ночная вуаль", "shadow", 1, "shadow", "+10% уклонения и +5% крита.",
           {{S::dodge, 0.1}, {S::crit, 0.05}}),
      timed("shadow_backstab", "Удар в спину", "shadow", 2, 5.8, "backstab",
            "60 урона. Удар всегда критический.", {act("damage").amount(60).guaranteed_crit().to("enemy")}),
      timed("shadow_dance", "Танец теней", "shadow", 2, 8, "shadow",
            "+30% уклонения и +25% скорости атаки на 4 с.",
            {act("buff").stat("dodge").value(0.3).duration(4).to("self"),
             act("buff").stat("attack_speed").value(0.25).duration(4).to("self")}),
      triggered("shadow_verdict", "Кровавый приговор", "shadow", 3, "on_crit", 1, "backstab",
                "+15% критического урона. Крит наносит врагу ещё 28 урона и лечит на 16 HP.",
                {act("damage").amount(28).to("enemy"), act("heal").amount(16).to("self")},
                {{S::crit_dmg, 0.15}}),
      ritual("shadow_execution", "Казнь из мрака", "shadow", 4, 10.5, "execution",
             "+8% крита. 105 урона и ещё 60, если у цели не больше 35% HP.",
             {act("execute").amount(105).bonus(60).threshold(0.35).to("enemy")}, {{S::crit, 0.08}}),
      // light
      timed("light_bolt", "Святой болт", "light", 1, 4, "beam", "22 урона. Лечение на 18 HP.",
            {act("damage").amount(22).to("enemy"), act("heal").amount(18).to("self")}),
      aura("light_blessing", "Благословение", "light", 1, "halo", "+20% силы лечения и +4% HP.",
           {{S::heal_amp, 0.2}, {S::hp_pct, 0.04}}),
      timed("light_barrier", "Барьер света", "light", 2, 7, "shield", "Щит 100 и лечение на 20 HP.",
            {act("shield").amount(100).to("self"), act("heal").amount(20).to("self")}),
      timed("light_grace", "Исцеляющий поток", "light", 2, 8, "heal", "Лечение на 90 HP и щит 35.",
            {act("heal").amount(90).to("self"), act("shield").amount(35).to("self")}),
      triggered("light_retribution", "Кара", "light", 3, "on_damage_taken", 1, "beam",
                "+15% ответного урона и +5 брони. Каждый полученный удар наносит атакующему 18 урона.",
                {act("damage").amount(18).to("attacker")}, {{S::thorns, 0.15}, {S::armor, 5}}),
      ritual("light_judgment", "Солнечный суд", "light", 4, 12.8, "sunburst",
             "+10% силы лечения. 60 урона всем врагам, лечение на 25% HP и щит 20% HP; повтор обновляет щит.",
             {act("damage").amount(60).to("all_enemies"), act("heal").percent_max(0.25).to("self"),
              act("shield").percent_max(0.2).refresh().to("self")},
             {{S::heal_amp, 0.1}}),
      // lightning
      timed("storm_spark", "Искровой разряд", "lightning", 1, 4.1, "chain",
            "Цепной разряд на 28 урона по двум целям.", {act("chain").amount(28).jumps(2).to("enemy")}),
      triggered("storm_static", "Статический заряд", "lightning", 1, "on_crit", 1, "chain",
                "+5% крита. Крит вызывает цепной разряд на 22 урона по двум целям.",
                {act("chain").amount(22).jumps(2).to("enemy")}, {{S::crit, 0.05}}),
      timed("storm_orb", "Шаровая молния", "lightning", 2, 6.7, "orb", "45 урона всем врагам.",
            {act("damage").amount(45).to("all_enemies")}),
      aura("storm_conduit", "Проводник бури", "lightning", 2, "chain",
           "+12% скорости атаки и +20% восстановления маны.",
           {{S::attack_speed, 0.12}, {S::mana_regen, 0.2}}),
      timed("storm_chain", "Цепная кара", "lightning", 3, 8, "chain",
            "+6% крита. Цепной разряд на 38 урона, бьёт до четырёх целей.",
            {act("chain").amount(38).jumps(4).to("enemy")}, {{S::crit, 0.06}}),
      ritual("storm_tempest", "Гроза веков", "lightning", 4, 12.5, "storm",
             "90 урона всем врагам и оглушение на 0,7 с.",
             {act("damage").amount(90).to("all_enemies"), act("stun").duration(0.7).to("all_enemies")}),
      // necro
      timed("necro_skeleton", "Зов стаи", "necro", 1, 7.5, "summon", "Призывает духа: 80 HP, атака 12.",
            {act("summon").count(1).hp(80).attack(12).name("Дух")}),
      aura("necro_bones", "Костяная вязь", "necro", 1, "skull", "+25% HP и +20% атаки призывов. +6 брони.",
           {{S::summon_hp, 0.25}, {S::summon_attack, 0.2}, {S::armor, 6}}),
      timed("necro_siphon", "Пожирание души", "necro", 2, 5.8, "siphon", "38 урона. Лечение на 30 HP.",
            {act("damage").amount(38).to("enemy"), act("heal").amount(30).to("self")}),
      triggered("necro_corpse_burst", "Взрыв трупа", "necro", 3, "on_ally_death", 1, "explosion",
                "+15% HP призывов. Гибель своего существа наносит всем врагам 45 урона.",
                {act("damage").amount(45).to("all_enemies")}, {{S::summon_hp, 0.15}}),
      ritual("necro_legion", "Костяной легион", "necro", 3, 12, "summon",
             "Призывает двух духов: 100 HP, атака 16.",
             {act("summon").count(2).hp(100).attack(16).name("Дух стаи")}),
      timed("necro_lich", "Владыка мёртвых", "necro", 4, 15, "summon",
            "+15% атаки призывов. Призывает трёх элитных духов: 160 HP, атака 22.",
            {act("summon").count(3).hp(160).attack(22).name("Элитный костяк")}, {{S::summon_attack, 0.15}}),
      // blood
      timed("blood_cut", "Кровавый разрез", "blood", 1, 3.8, "bloodslash", "30 урона. Лечение на 10 HP.",
            {act("damage").amount(30).to("enemy"), act("heal").amount(10).to("self")}),
      aura("blood_thirst", "Жажда", "blood", 1, "bloodslash", "+10% вампиризма и +5% атаки.",
           {{S::lifesteal, 0.1}, {S::attack_pct, 0.05}}),
      timed("blood_feast", "Кровавый пир", "blood", 2, 6.2, "bloodslash",
            "+5% вампиризма. 48 урона и лечение на 32 HP.",
            {act("damage").amount(48).to("enemy"), act("heal").amount(32).to("self")},
            {{S::lifesteal, 0.05}}),
      timed("blood_berserk", "Берсерк", "blood", 3, 9.5, "rage", "+35% атаки и +25% скорости атаки на 5 с.",
            {act("buff").stat("attack_pct").value(0.35).duration(5).to("self"),
             act("buff").stat("attack_speed").value(0.25).duration(5).to("self")}),
      aura("blood_butchery", "Резня", "blood", 3, "rage",
           "+25% урона, пока HP ниже половины. +8% вампиризма.",
           {{S::low_hp_damage, 0.25}, {S::lifesteal, 0.08}}),
      ritual("blood_moon", "Кровавая луна", "blood", 4, 11.5, "bloodmoon",
             "+8% вампиризма. 95 урона, на 50% больше при HP ниже половины. Лечение на 55 HP.",
             {act("damage").amount(95).low_hp_bonus(0.5).to("enemy"), act("heal").amount(55).to("self")},
             {{S::lifesteal, 0.08}}),
      // velkor
      timed("velkor_bolt", "Магический снаряд", "velkor", 1, 3.6, "velkor", "26 урона и 15 маны.",
            {act("damage").amount(26).to("enemy"), act("mana").amount(15)}),
      aura("velkor_flow", "Поток маны", "velkor", 1, "velkor",
           "+30% восстановления маны и −5% перезарядки навыков.",
           {{S::mana_regen, 0.3}, {S::cooldown_reduction, 0.05}}),
      aura("velkor_echo", "Двойное эхо", "velkor", 2, "rune",
           "12% шанс двойного применения и +5% урона навыков.",
           {{S::double_cast, 0.12}, {S::skill_amp, 0.05}}),
      timed("velkor_rewind", "Перемотка", "velkor", 2, 9.5, "clock",
            "−2 с всем текущим перезарядкам. Щит 45 и 15 маны.",
            {act("cooldown_reset").seconds(2).once_per_cast(), act("shield").amount(45).to("self"),
             act("mana").amount(15)}),
      ritual("velkor_mirror", "Зеркальная руна", "velkor", 3, 8, "mirror",
             "+8% урона навыков. 55 урона всем врагам и щит 40.",
             {act("damage").amount(55).to("all_enemies"), act("shield").amount(40).to("self")},
             {{S::skill_amp, 0.08}}),
      timed("velkor_grand", "Гранд-велкорум", "velkor", 4, 13, "grandrune",
            "+8% шанса двойного применения. 100 урона всем врагам и 25 маны. +25% урона навыков на 5 с.",
            {act("damage").amount(100).to("all_enemies"), act("mana").amount(25),
             act("buff").stat("skill_amp").value(0.25).duration(5).to("self")},
            {{S::double_cast, 0.08}}),
      // tactics
      timed("tactics_shield_bash", "Щитовой удар", "tactics", 1, 4.8, "bash", "22 урона и щит 40.",
            {act("damage").amount(22).to("enemy"), act("shield").amount(40).to("self")}),
      aura("tactics_stance", "Стойка", "tactics", 1, "shield", "+10 брони и +4% HP.",
           {{S::armor, 10}, {S::hp_pct, 0.04}}),
      timed("tactics_thorns", "Шипастый доспех", "tactics", 2, 7, "thorns",
            "Щит 45. +35% ответного урона на 4 с.",
            {act("shield").amount(45).to("self"),
             act("buff").stat("thorns").value(0.35).duration(4).to("self")}),
      triggered("tactics_counter", "Контрудар", "tactics", 2, "on_damage_taken", 0.35, "bash",
                "+6 брони. Получив урон, с шансом 35% наносит атакующему 24 урона.",
                {act("damage").amount(24).to("attacker")}, {{S::armor, 6}}),
      timed("tactics_stun", "Оглушающий щит", "tactics", 3, 8, "stun",
            "+4 брони. 35 урона и оглушение на 1 с.",
            {act("damage").amount(35).to("enemy"), act("stun").duration(1).to("enemy")}, {{S::armor, 4}}),
      ritual(
          "tactics_unbreakable", "Несокрушимость", "tactics", 4, 12, "fortress",
          "+6 брони.\nЩит 180.\n+40% ответного урона и −20% получаемого урона на 4 с.",
          {act("shield").amount(180).to("self"), act("buff").stat("thorns").value(0.4).duration(4).to("self"),
           act("buff").stat("damage_reduction").value(0.2).duration(4).to("self")},
          {{S::armor, 6}}),
      // one more card per school
      timed("fire_anvil", "Клеймо горна", "fire", 2, 5.6, "ember",
            "36 урона, по горящей цели ещё 24. Щит 32.",
            {act("damage").amount(36).burn_bonus(24).to("enemy"), act("shield").amount(32).to("self")}),
      timed("ice_comet", "Град осколков", "ice", 3, 6.2, "nova",
            "42 урона всем врагам, по замедленным ещё 28. Хрупкость 10% на 3 с.",
            {act("damage").amount(42).slow_bonus(28).to("all_enemies"),
             act("brittle").value(0.1).duration(3).to("all_enemies")}),
      timed("poison_leech", "Ядовитая пиявка", "poison", 1, 4.5, "poison",
            "Яд 11/с на 3 с. Лечение на 21 HP.",
            {act("status").status("poison").dps(11).duration(3).to("enemy"),
             act("heal").amount(21).to("self")}),
      timed(
          "shadow_hunt", "Лунная охота", "shadow", 2, 5.3, "slash",
          "45 урона и ещё 35, если у цели не больше 50% HP. 9 маны.",
          {act("execute").amount(45).threshold(0.5).bonus(35).to("enemy"), act("mana").amount(9).to("self")}),
      timed("light_halo", "Нимб зари", "light", 2, 6, "shield", "Щит 62. +18% скорости атаки на 4 с.",
            {act("shield").amount(62).to("self"),
             act("buff").stat("attack_speed").value(0.18).duration(4).to("self")}),
      triggered("storm_rod", "Громоотвод", "lightning", 2, "on_damage_taken", 0.28, "lightning",
                "Получив урон, с шансом 28% бьёт атакующего на 32 урона и даёт 6 маны.",
                {act("damage").amount(32).to("attacker"), act("mana").amount(6).to("self")}),
      timed("necro_chorus", "Хор теней", "necro", 3, 5.7, "necro",
            "+15% атаки призывов. 49 урона и ещё 35, пока рядом сражается союзник.",
            {act("damage").amount(49).companion_bonus(35).to("enemy")}, {{S::summon_attack, 0.15}}),
      triggered("blood_vow", "Багровая клятва", "blood", 1, "on_hit", 0.32, "blood",
                "Автоатака с шансом 32% наносит цели ещё 19 урона, вдвое больше при HP ниже половины, и даёт "
                "щит 24.",
                {act("damage").amount(19).low_hp_bonus(1).to("hit"), act("shield").amount(24).to("self")}),
      timed("velkor_fold", "Складка времени", "velkor", 3, 6.4, "velkor",
            "52 урона. −1 с всем текущим перезарядкам.",
            {act("damage").amount(52).to("enemy"),
             act("cooldown_reset").seconds(1).once_per_cast().to("self")}),
      timed("tactics_trap", "Ловчая сеть", "tactics", 1, 5.8, "projectile",
            "30 урона всем врагам, существам ещё 28. Замедление на 20% на 3 с.",
            {act("damage").amount(30).creature_bonus(28).to("all_enemies"),
             act("slow").amount(0.2).duration(3).to("all_enemies")}),
  };
}

// Maps a card id to its position in skills(); passing the table as the argument makes sure it is
// complete before the index is built from it. The positions stay internal to the lookups below,
// and no enum is tied to them, so rows can be reordered without breaking a search by id. Ids still
// have to be unique, because a search gives back one position.
const KeyIndex& skill_index() {
  static const KeyIndex index(GameDatabase::skills());
  return index;
}

}  // namespace

// Built on the first call and kept until exit. The elements of a braced list are copied into the
// vector, strings and action lists included, which is a one-time cost as long as callers come
// through here. Calling build_skills directly would pay it again and produce rows at other
// addresses.
const std::vector<SkillRecord>& GameDatabase::skills() {
  static const std::vector<SkillRecord> table = build_skills();
  return table;
}

// Use this to tell a real card from the blank one that skill() hands back on a miss.
bool GameDatabase::has_skill(std::string_view skill_id) {
  return skill_index().find(skill_id).has_value();
}

// The result refers into the static table, so it can be held without copying the card. On a miss
// the same blank record is returned each time; it can be read like any card, with default values,
// so an unchecked wrong id shows up as a card without effects rather than as an error.
const SkillRecord& GameDatabase::skill(std::string_view skill_id) {
  static const SkillRecord none;
  auto found = skill_index().find(skill_id);
  // Both branches are const lvalues of one type, so the conditional yields a reference to the row
  // itself. Writing a temporary in the second branch would make the result a copy and leave the
  // returned reference dangling. found is dereferenced on a hit only.
  return found ? skills()[*found] : none;
}

// Walks the whole table and builds a new list on each call, so keep the result rather than calling
// this in a tight loop. Ids come in table order, not sorted by rarity: for fire the list runs from
// fire_ember to fire_meteor and ends with fire_anvil, seven ids, because the additional card of
// each school stands at the end of the table.
std::vector<std::string> GameDatabase::skills_for_school(std::string_view school_id) {
  std::vector<std::string> ids;
  for (const SkillRecord& card : skills()) {
    // Compares the school field, not the id prefix, and the two can differ: storm_spark belongs to
    // lightning, so asking for storm finds nothing. The match is exact and case-sensitive. The id
    // is copied into the result, so the caller may change its list without touching the table.
    if (card.school == school_id) ids.push_back(card.id);
  }
  return ids;
}

}  // namespace velkor
