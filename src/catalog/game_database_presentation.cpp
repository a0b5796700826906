
/*
 * Holds one row per hero (companion, role, two schools, combat style, talents) and one branch row
 * per school, and answers lookups by hero id or school key from them. The tables are built on
 * first use and searched through an index of positions. A hero's branch is found in two steps: the
 * hero's row names a school, and that school's row gives the name, effect and stats, so heroes who
 * share a school share one row. Lookups return references into static data, except `path_info`,
 * which copies a row to add the text that depends on the branch.
 */
#include "catalog/action_builder.h"
#include "catalog/game_database.h"
#include "catalog/key_index.h"

namespace velkor {

namespace {

using S = StatKey;

// A hero's companion and presentation, one row per hero in HERO_ORDER.
struct HeroRow {
  std::string id;
  FamiliarRecord familiar;
  HeroPresentation presentation;
};

// Percentages go into `stats` as fractions and other amounts as whole points: "+12 брони и щит 5%
// HP" is armor 12 and start_shield_pct 0.05. The last field, an optional action, stays empty here;
// `ult_talent` is the helper that fills it.
HeroTalent talent(int level, std::string text, StatMods stats = {}, bool passive = false) {
  return {level, std::move(text), std::move(stats), passive, std::nullopt};
}

// Differs from `talent` in the flag alone; a passive talent may carry stats as well, as "pest"
// does with 85 HP at level 3.
HeroTalent passive_talent(int level, std::string text, StatMods stats = {}) {
  return talent(level, std::move(text), std::move(stats), true);
}

// Fixes the level at 6 and leaves the stats empty, so what the talent adds lies in its one action.
// The level equals `MAX_LEVEL`, but it is written out here and does not follow that constant.
HeroTalent ult_talent(std::string text, ActionRecord bonus) {
  return {6, std::move(text), {}, false, std::move(bonus)};
}

// The order of the two schools matters: `school_1` serves branch 1 and `school_2` branch 2. The
// strings are passed by position, so a swapped pair would still compile.
HeroRow row(std::string id, std::string role, std::string school_1, std::string school_2, std::string combat,
            std::string familiar, std::string motion, std::vector<HeroTalent> talents) {
  // The companion's last field is "ranged" in each row, whatever the hero's own `combat` is:
  // "slyva" is "melee", while her companion's record says "ranged".
  return {
      std::move(id),
      {std::move(familiar), std::move(motion), "ranged"},
      {std::move(role), {std::move(school_1), std::move(school_2)}, std::move(combat), std::move(talents)}};
}

// Each hero has three talents, at levels 1, 3 and 6. Text and numbers are written separately, so a
// change has to touch both: "Метеор оглушает на 0,8 с" goes with `duration(0.8)`. A talent with
// neither stats nor an action, such as those of "lyra" at levels 1 and 3, is described in this
// table by its text alone.
std::vector<HeroRow> build_rows() {
  // Stats at level 3 are additions to those of level 1, not new totals: "aurea" has a start shield
  // of 0.08 and then 0.02, which makes the 10% named in the text, and "kage" has dodge 0.06 twice,
  // 12% together. "ignis" has to stay first, because `familiar` falls back on row 0.
  return {
      row("ignis", "Маг • Взрывной огонь", "fire", "lightning", "ranged", "Феникс", "fly",
          {talent(1, "+15% урона огнём", {{S::school_amp, 0.15}}),
           passive_talent(3, "Поджог на 3 с при ударе"),
           ult_talent("Метеор оглушает на 0,8 с", act("stun").duration(0.8).to("all_enemies"))}),
      row("slyva", "Танк • Щиты и лёд", "ice", "light", "melee", "Волк инея", "run",
          {talent(1, "+12 брони и щит 5% HP", {{S::armor, 12}, {S::start_shield_pct, 0.05}}),
           passive_talent(3, "Удар замедляет на 28% на 2,5 с"),
           ult_talent("Ульта даёт хрупкость 15% на 4 с",
                      act("brittle").value(0.15).duration(4).to("all_enemies"))}),
      row("morwen", "Призыватель • Яд и некро", "poison", "necro", "ranged", "Костяной дракон", "fly",
          {talent(1, "+10% урона ядом", {{S::school_amp, 0.1}}),
           passive_talent(3, "Дух на старте · 1 возврат с 50% HP"),
           ult_talent("Ульта: дух с 130 HP и атакой 12",
                      act("summon").name("Дух").count(1).hp(130).attack(12))}),
      row("kage", "Убийца • Криты и уклонение", "shadow", "poison", "melee", "Кот в маске", "run",
          {talent(1, "+8% шанса крита и +6% уклонения", {{S::crit, 0.08}, {S::dodge, 0.06}}),
           passive_talent(3, "Ещё +6% уклонения, +22 за крит", {{S::dodge, 0.06}}),
           ult_talent("Ульта ускоряет атаки на 20% на 4 с",
                      act("buff").stat("attack_speed").value(0.2).duration(4).to("self"))}),
      row("aurea", "Поддержка • Свет и щиты", "light", "blood", "melee", "Грифон", "fly",
          {passive_talent(1, "Щит 8% HP, +4% HP каждые 5 с", {{S::start_shield_pct, 0.08}}),
           talent(3, "Начальный щит растёт до 10% HP", {{S::start_shield_pct, 0.02}}),
           ult_talent("Рассвет даёт 12 брони на 4 с",
                      act("buff").stat("armor").value(12).duration(4).to("self"))}),
      row("volt", "Маг • Молния и цепь", "lightning", "velkor", "ranged", "Громозмей", "run",
          {talent(1, "+8% шанса крита", {{S::crit, 0.08}}), passive_talent(3, "Криты вызывают цепную молнию"),
           ult_talent("Ульта возвращает 16 маны", act("mana").amount(16))}),
      row("thrag", "Шаман • Цепные разряды", "lightning", "tactics", "ranged", "Сокол грозы", "fly",
          {talent(1, "+10% урона молнией", {{S::school_amp, 0.1}}),
           passive_talent(3, "Цепная молния каждые 4 с"),
           ult_talent("Ульта даёт +15% урона на 4 с",
                      act("buff").stat("damage_amp").value(0.15).duration(4).to("self"))}),
      row("bombur", "Артиллерист • Взрывы по площади", "fire", "tactics", "ranged", "Заводной вепрь", "run",
          {talent(1, "+10% урона огнём", {{S::school_amp, 0.1}}),
           passive_talent(3, "32% шанс взрыва при ударе"),
           ult_talent("Ульта замедляет на 35% на 3 с",
                      act("slow").amount(0.35).duration(3).to("all_enemies"))}),
      row("elowen", "Друид • Лечение и яд", "light", "poison", "ranged", "Дух рощи", "run",
          {talent(1, "+15% силы лечения", {{S::heal_amp, 0.15}}),
           passive_talent(3, "Лечение и яд каждые 5 с"),
           ult_talent("Ульта снижает урон по своим на 12% на 4 с",
                      act("buff").stat("damage_reduction").value(0.12).duration(4).to("all_allies"))}),
      row("vlad", "Дуэлянт • Вампиризм", "blood", "shadow", "melee", "Багровый крылан", "fly",
          {passive_talent(1, "+10% вампиризма и 1 HP за удар, на ур. 2 — 2 HP", {{S::lifesteal, 0.1}}),
           talent(3, "Лечение за удар растёт до 10 HP"),
           ult_talent("Ульта обновляет +15% вампиризма на 4 с",
                      act("buff").stat("lifesteal").value(0.15).refresh().duration(4).to("self"))}),
      row("rune", "Танк • Броня и шипы", "tactics", "light", "melee", "Руноспин", "run",
          {talent(1, "+10 брони", {{S::armor, 10}}),
           talent(3, "+8% HP и 8% ответного урона", {{S::hp_pct, 0.08}, {S::thorns, 0.08}}),
           ult_talent("Ульта обновляет +15% шипов на 4 с",
                      act("buff").stat("thorns").value(0.15).refresh().duration(4).to("self"))}),
      row("pest", "Алхимик • Периодический урон", "poison", "necro", "ranged", "Чумной крыс", "run",
          {talent(1, "+10% урона ядом", {{S::school_amp, 0.1}}),
           passive_talent(3, "Аура · 3 тика → −20% лечения · +85 HP", {{S::hp_flat, 85}}),
           ult_talent("Ульта добавляет яд 8/с на 5 с",
                      act("status").status("poison").dps(8).duration(5).to("all_enemies"))}),
      row("lyra", "Ткачиха ветра", "lightning", "velkor", "ranged", "Крылатый лис", "fly",
          {talent(1, "Три удара в цель · +20% к навыку"), talent(3, "Три попадания дают 8 маны"),
           ult_talent("Узел замедляет на 25% на 3 с", act("slow").amount(0.25).duration(3).to("enemy"))}),
      row("orin", "Хранитель прилива", "ice", "tactics", "melee", "Рифовый краб", "run",
          {talent(1, "Первый слом щита · +12 брони на 4 с"), talent(3, "При сломе лечит на 5% HP"),
           ult_talent("Волна замедляет всех на 20% на 3 с",
                      act("slow").amount(0.2).duration(3).to("all_enemies"))}),
      row("saira", "Мастер масок", "shadow", "blood", "melee", "Лис обмана", "run",
          {talent(1, "Каждый 4-й удар · −8 маны цели"), talent(3, "Получает половину отнятой маны"),
           ult_talent("Карнавал даёт +12% уклона на 3 с",
                      act("buff").stat("dodge").value(0.12).duration(3).to("self"))}),
      row("bran", "Звонарь", "tactics", "light", "melee", "Медведь звона", "run",
          {talent(1, "После 3 атак врага +24 урона и щит 2% HP"),
           talent(3, "Щит «Отзвука» до 4% HP · +120 HP", {{S::hp_flat, 120}}),
           ult_talent("Звон оглушает призывы на 0,6 с", act("stun").duration(0.6).to("enemy_summons"))}),
      row("nima", "Садовница спор", "poison", "light", "ranged", "Споровик", "run",
          {talent(1, "Каждый 4-й удар · яд 6/с на 3 с"), talent(3, "Первый урон пыльцы лечит на 15"),
           ult_talent("Есть яд · щит 8% HP на 3 с",
                      act("shield").percent_max(0.08).duration(3).requires_poison().to("self"))}),
      row("eid", "Часовщик", "velkor", "ice", "ranged", "Совёнок", "fly",
          {talent(1, "Три разных навыка · +10 маны"), talent(3, "За цикл щит 35 на 3 с"),
           ult_talent("Полдень ускоряет два навыка", act("rewind").count(2).seconds(2))}),
      row("solan", "Страж • Щит и ответ", "light", "tactics", "melee", "Солнечный лев", "run",
          {talent(1, "29 щита за 3 попадания"),
           talent(3, "Щит наносит 20 урона · +115 HP", {{S::hp_flat, 115}}),
           ult_talent("Солнцестояние оглушает на 0,65 с", act("stun").duration(0.65).to("all_enemies"))}),
      row("vesna", "Стрелок • Двойной выстрел", "tactics", "shadow", "ranged", "Лесная рысь", "run",
          {talent(1, "Вторая стрела на 18 урона"), talent(3, "Вторая стрела наносит 30"),
           ult_talent("Ещё один залп на 70 урона", act("damage").amount(70).to("enemy"))}),
      row("nyxar", "Маг • Контроль времени", "velkor", "ice", "ranged", "Звёздный скат", "float",
          {talent(1, "Задержка атаки на 0,38 с"), talent(3, "Кража до 6 маны"),
           ult_talent("Разлом даёт щит на 85", act("shield").amount(85).to("self"))}),
      row("selene", "Призыватель • Дух и щит", "necro", "light", "ranged", "Выдра духов", "run",
          {talent(1, "3 попадания · дух или 30 щита"), talent(3, "Ещё 6 маны · с существом +10% урона"),
           ult_talent("Огни переправы лечат на 85 HP", act("heal").amount(85).to("self"))}),
      row("ragnar", "Воин • Урон от ран", "blood", "shadow", "melee", "Тур", "run",
          {talent(1, "2 попадания · ещё 12–36 урона"), talent(3, "Ещё 18 HP за 2 попадания"),
           ult_talent("После ульты +30% скорости атак на 5 с",
                      act("buff").stat("attack_speed").value(0.3).duration(5).to("self"))}),
      row("iskra", "Кузнец • Щит и ожоги", "fire", "tactics", "melee", "Огненная саламандра", "run",
          {talent(1, "2 попадания · щит, под щитом ожог"), talent(3, "Щит от ковки растёт до 30"),
           ult_talent("Удар горнила даёт 90 щита", act("shield").amount(90).to("self"))}),
  };
}

// Built at the first call and constant from then on, so references and positions taken from it
// stay valid while the program runs.
const std::vector<HeroRow>& hero_rows() {
  static const std::vector<HeroRow> table = build_rows();
  return table;
}

const KeyIndex& hero_row_index() {
  static const KeyIndex index(hero_rows());
  return index;
}

// PATHS: the branch row of each school, in SCHOOL_ORDER; `id` is the school key.
struct PathRow {
  std::string id;
  HeroPath path;
};

// The ten rows serve all heroes. Percentages are stored as fractions, 0.08 for "+8%", while
// start_mana 25 is whole points. "necro" alone has two stats, since its text covers both the
// health and the attacks of summons.
std::vector<PathRow> build_paths() {
  auto path = [](std::string school, std::string name, std::string effect, StatMods stats) {
    // `school` is used twice and therefore copied: a braced list is evaluated from left to right,
    // so moving it into the key would spoil the later field. The last field, the bond, is ""
    // because it depends on the branch and not on the school.
    return PathRow{school, {std::move(name), std::move(effect), std::move(stats), school, ""}};
  };
  return {
      path("fire", "Пламя", "+8% урона", {{S::damage_amp, 0.08}}),
      path("ice", "Ледник", "щит 9% здоровья", {{S::start_shield_pct, 0.09}}),
      path("poison", "Зелья", "+13% прямого урона умений", {{S::skill_amp, 0.13}}),
      path("shadow", "Засада", "+12% крита", {{S::crit, 0.12}}),
      path("light", "Рассвет", "+9% здоровья", {{S::hp_pct, 0.09}}),
      path("lightning", "Разряд", "+14% скорости атак", {{S::attack_speed, 0.14}}),
      path("necro", "Стая", "+25% здоровья и атак призыва", {{S::summon_hp, 0.25}, {S::summon_attack, 0.25}}),
      path("blood", "Голод", "+10% вампиризма", {{S::lifesteal, 0.1}}),
      path("velkor", "Озарение", "+25 маны на старте", {{S::start_mana, 25}}),
      path("tactics", "Натиск", "+15% к атаке", {{S::attack_pct, 0.15}}),
  };
}

const std::vector<PathRow>& path_rows() {
  static const std::vector<PathRow> table = build_paths();
  return table;
}

}  // namespace

const FamiliarRecord& GameDatabase::familiar(std::string_view hero_id) {
  auto found = hero_row_index().find(hero_id);
  return hero_rows()[found.value_or(0)].familiar;  // row 0 is "ignis"
}

const HeroPath& GameDatabase::school_path(std::string_view school_id) {
  // Static, so that the reference returned for an unknown key outlives the call.
  static const HeroPath none;
  static const KeyIndex index(path_rows());
  auto found = index.find(school_id);
  return found ? path_rows()[*found].path : none;
}

namespace {

// The branch row of branch 1 or 2 of a known hero; nullptr for any other.
const HeroPath* branch_row(std::string_view hero_id, int branch) {
  // The hero check has to come before the presentation lookup: for an unknown id that lookup
  // answers with the school "velkor", and branch 1 would then yield a real branch row. The range
  // check leaves `branch - 1` as 0 or 1 for the indexing below.
  if ((branch != 1 && branch != 2) || !GameDatabase::has_hero(hero_id)) return nullptr;
  const auto& schools = GameDatabase::hero_presentation(hero_id).schools;
  if (schools.size() < static_cast<std::size_t>(branch)) return nullptr;
  const HeroPath& path = GameDatabase::school_path(schools[branch - 1]);
  // The pointer leads into the static path table, so it may leave the function. The empty record
  // of a school without a row becomes nullptr, which gives both callers a single test for failure.
  return path.empty() ? nullptr : &path;
}

}  // namespace

HeroPath GameDatabase::path_info(std::string_view hero_id, int branch) {
  const HeroPath* row = branch_row(hero_id, branch);
  if (row == nullptr) return {};
  // Copied because `bond` is written next and the row is shared: "ice" is branch 1 for "slyva" and
  // "orin" but branch 2 for "eid" and "nyxar", so one text stored in the table could not fit them
  // all.
  HeroPath path = *row;
  // The bond follows the branch number alone, and here that can only be 1 or 2. "ignis" on branch
  // 1 gets the fire row with +40% companion attack, on branch 2 the lightning row with +60%
  // companion health.
  path.bond = branch == 1 ? "+40% атаки спутника" : "+60% здоровья спутника";
  return path;
}

// The companion bonus named in `bond` is text and is not among these stats, so a caller that reads
// them alone does not get it.
const StatMods& GameDatabase::path_stats(std::string_view hero_id, int branch) {
  static const StatMods none;
  const HeroPath* row = branch_row(hero_id, branch);
  return row != nullptr ? row->stats : none;
}

// The result is a poor test for a known hero, as the fallback also has a school and a combat
// style; `branch_row` has to ask `has_hero` for that.
const HeroPresentation& GameDatabase::hero_presentation(std::string_view hero_id) {
  // Every hero has a row, so an id without one is no hero: its built row has
  // no title and the fallback school.
  static const HeroPresentation fallback{"", {"velkor"}, "ranged", {}};
  auto found = hero_row_index().find(hero_id);
  return found ? hero_rows()[*found].presentation : fallback;
}

}  // namespace velkor
