/*
 * Holds the relic catalog as two constant tables, the full relic list and a shorter list of
 * tactical texts, and answers lookups on them by id or enum code. Each table is built once, on
 * first use, inside its accessor; an index made from it on the first id lookup turns a string id
 * into a row position. In the main table that position is also read as the RelicId value, so row
 * order is part of the data. A miss is reported through a blank record, empty text, false or
 * RelicId::count. Event relics are checked against a list of their own.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "catalog/key_index.h"

namespace velkor {

namespace {

// Row order is a contract: the lookup by RelicId uses the enum value as a position in this list,
// and relic_code goes the other way. familiar_echo stands first and so needs value 0, time_pulse
// 1, and so on. Insert or move a row only together with its enumerator, or codes will resolve to a
// different relic. Ids must be unique, since an id lookup yields a single position.
std::vector<RelicRecord> build_relics() {
  // Effect figures appear in the description text alone, so editing one here changes wording and
  // no computed value. Neighbouring string literals join with nothing between them, so a split
  // text needs its own space at the break. The last string is not always the id: blood_chalice
  // carries lifesteal.
  return {
      {RelicId::familiar_echo, "familiar_echo", "Эхо спутника", "#65daca",
       "Гибель спутника даёт щит 18% HP и +20% шанса крита на 4 с. Один раз за бой.", "companion"},
      {RelicId::time_pulse, "time_pulse", "Пульс времени", "#ffa875",
       "Когда HP падает ниже 50%: +35 маны и −2 с до готовности обычных навыков. Один раз за бой.", "pulse"},
      {RelicId::seal_pair, "seal_pair", "Печать союза", "#f8cd76",
       "Каждое срабатывание вашего сочетания даёт 20 маны и обновляет щит 9% HP на 4 с.", "pair"},
      {RelicId::kaleidoscope, "kaleidoscope", "Венец четырёх школ", "#96bfff",
       "С навыками 4 разных школ: щит 12% HP в начале боя и +18% урона навыков.", "spectrum"},
      {RelicId::soul_lamp, "soul_lamp", "Сердце духов", "#9ae4a8",
       "Перед первой ультой герой и его существа сбрасывают яд и горение и лечатся на 14% от максимума HP. "
       "Печать "
       "«Антидот» поглощает 100 вместо 60.",
       "lamp"},
      {RelicId::moon_mantle, "moon_mantle", "Лунная поступь", "#bda4ff",
       "Щит 8% HP в начале боя. Когда щит впервые ломается, +30% уклонения на 4 с.", "mantle"},
      {RelicId::hourglass, "hourglass", "Песочные часы", "#ffca62",
       "Впервые при 40% HP или ниже: щит 10% от максимума HP на 4 с, а две самые долгие перезарядки навыков "
       "завершаются.",
       "hourglass"},
      {RelicId::moon_mirror, "moon_mirror", "Лунное зеркало", "#98dbff",
       "После первой ульты врага — щит 14% HP на 5 с. Печать «Отзвук» даёт 100 щита вместо 60.",
       "moon_mirror"},
      {RelicId::griffin_egg, "griffin_egg", "Яйцо грифона", "#79ebce",
       "Через 4 с вылупляется грифон: 140 HP, атака 26. Если свободного места нет, он ждёт, пока оно "
       "появится.",
       "griffin_egg"},
      {RelicId::blood_chalice, "blood_chalice", "Кровавая чаша", "#f05b79",
       "+14% вампиризма. Прямой крит героя лечит на 3% от максимума HP.", "lifesteal"},
      {RelicId::mirror_codex, "mirror_codex", "Зеркальный кодекс", "#79d9ff", "Щит 20% от максимума HP в начале боя.",
       "start_shield"},
      {RelicId::chrono_orb, "chrono_orb", "Хроносфера", "#e17bff", "Перезарядка навыков на 15% короче.", "cdr"},
      {RelicId::golden_idol, "golden_idol", "Золотой идол", "#ffd477", "+100 монет в начале каждого раунда.", "gold"},
      {RelicId::gambler_coin, "gambler_coin", "Монета шулера", "#d9b45f",
       "Первые два обновления магазина в каждом раунде бесплатны.", "free_reroll"},
      {RelicId::star_forge, "star_forge", "Звёздная наковальня", "#ffb84e", "Каждое улучшение навыка стоит на 50 монет меньше.",
       "star_forge"},
      {RelicId::velkor_battery, "velkor_battery", "Велкорная батарея", "#e17bff", "45 маны в начале боя.", "start_mana"},
      {RelicId::executioner_mask, "executioner_mask", "Маска палача", "#ad86ff", "Критические удары наносят на 22% больше урона.",
       "crit_dmg"},
      {RelicId::storm_seed, "storm_seed", "Семя бури", "#65c9ff", "Каждые 6 с все враги получают 28 урона.", "storm_seed"},
      {RelicId::phoenix_heart, "phoenix_heart", "Сердце феникса", "#ff7346",
       "Один раз за бой воскрешает героя с 30% HP. Вместе со «Вторым солнцем» Света воскрешение всё равно "
       "одно.",
       "phoenix"},
      {RelicId::thorn_crown, "thorn_crown", "Терновый венец", "#aebdd1", "+20 брони. Отражает 35% урона.", "thorns"},
      {RelicId::vampire_fang, "vampire_fang", "Клык вампира", "#f05b79", "+10% вампиризма. Весь урон выше на 8%.", "vampire"},
      {RelicId::oracle_eye, "oracle_eye", "Око оракула", "#ffe2a1",
       "Шансы эпических и легендарных навыков в магазине выше на 4 процентных пункта каждый.", "rarity"},
      {RelicId::twin_soul, "twin_soul", "Двойная душа", "#ad86ff", "В начале боя на вашей стороне появляется теневой двойник.",
       "twin"},
      {RelicId::mana_prism, "mana_prism", "Призма маны", "#e17bff", "Мана восстанавливается на 40% быстрее.", "mana"},
      {RelicId::poison_flask, "poison_flask", "Флакон чумы", "#98d84f",
       "Каждая автоатака отравляет цель: 5 урона в секунду в течение 3 с.", "poison_on_hit"},
      {RelicId::titan_gauntlet, "titan_gauntlet", "Рука титана", "#ffb84e", "+12% урона и +10% максимума HP.", "titan"},
      {RelicId::serrated_edge, "serrated_edge", "Зазубренное лезвие", "#f05b79",
       "+10% шанса крита. Навыки наносят на 10% больше урона.", "serrated"},
      {RelicId::lead_pendulum, "lead_pendulum", "Свинцовый маятник", "#91d5ff",
       "Щит 30% HP на 6 с в начале боя. Активные навыки впервые готовы на 1 с позже, ритуалы — без задержки.",
       "lead_pendulum"},
      {RelicId::ember_bell, "ember_bell", "Колокол искр", "#ff9854",
       "Третий активный навык поджигает всех врагов: 26 урона в секунду в течение 4 с, а если это навык "
       "огня, ещё "
       "и щит 40 на 4 с. Один раз за бой, без повторов.",
       "ember_bell"},
      {RelicId::frost_geode, "frost_geode", "Ледяная жеода", "#8cddff",
       "Первое оглушение или заморозка героя дают щит 17% HP на 5 с и 20 маны. Контроль при этом остаётся.",
       "frost_geode"},
      {RelicId::soul_thread, "soul_thread", "Нить судьбы", "#86f4da",
       "Гибель своего спутника или духа лечит героя на 85 HP и даёт 12 маны. До двух раз за бой.",
       "soul_thread"},
      {RelicId::dusk_feather, "dusk_feather", "Перо сумерек", "#c299ff",
       "+8% уклонения. Первое уклонение героя даёт 25 маны и щит 10% HP на 5 с.", "dusk_feather"},
      {RelicId::sun_dial, "sun_dial", "Солнечные часы", "#ffdb75",
       "Через 6 с — 35 маны, а если герой уже применил ульту, вместо этого щит 17% HP.", "sun_dial"},
      {RelicId::sunset_shard, "sunset_shard", "Осколок заката", "#ffab63",
       "Ваш щит усиливает следующую автоатаку на поглощённый им урон, но не больше чем на 30. Раз за щит, "
       "дважды "
       "за бой.",
       "sunset_shard"},
      {RelicId::alchemist_frost, "alchemist_frost", "Иней алхимика", "#75efd5",
       "Через 5 с удар навыка льда сразу наносит до двух порций вашего яда с бонусом 30%. Один раз за бой.",
       "alchemist_frost"},
      {RelicId::blood_lotus, "blood_lotus", "Алый лотос", "#ff7398",
       "70% избыточного лечения героя становится щитом, всего до 18% от максимума HP за бой.", "blood_lotus"},
      {RelicId::tuning_fork, "tuning_fork", "Камертон", "#6df5df",
       "Через 6 с попадание навыка даёт щит 12% от максимума HP на 4 с. До двух раз за бой, не чаще раза в 3 "
       "с.",
       "tuning_fork"},
      {RelicId::clover, "clover", "Трилистник", "#77ecad",
       "Когда применены навыки 3 школ: +6% HP сразу, через 2 с и через 4 с. Один раз за бой.", "clover"},
      {RelicId::paired_grimoire, "paired_grimoire", "Парный гримуар", "#b9a2ff",
       "Два разных активных навыка одной школы сокращают перезарядку первого из них на 2,5 с. До 2 пар за "
       "бой.",
       "paired_grimoire"},
      {RelicId::hunter_boots, "hunter_boots", "Сапоги ловчего", "#68e5be",
       "6-е и 12-е попадания автоатак героя восстанавливают по 8% от максимума HP.", "hunter_boots"},
  };
}

// Order is free here, because these rows are reached by id only. The ids repeat ones from the main
// table, but positions differ: mirror_codex is row 0 here and row 10 there, so a position from one
// table must not be used on the other.
std::vector<TacticalRelic> build_tactical_relics() {
  return {
      {"mirror_codex", "Перед первой ультой врага, направленной в вашего героя, — щит 26% HP на 3 с."},
      {"chrono_orb", "При первом контроле — −2 с к текущим перезарядкам обычных активных навыков."},
      {"velkor_battery", "+55 маны после вашей первой ульты."},
      {"storm_seed", "Когда у врага два призванных существа — 70 урона всем врагам."},
      {"phoenix_heart", "Ниже 35% здоровья — щит 30% HP на 4 с, если герой пережил удар."},
      {"thorn_crown", "После двух попаданий вражеских автоатак — +25 брони и 45% отражения на 5 с."},
      {"twin_soul",
       "После первой ульты врага, направленной в вашего героя, появляется двойник со 125% обычного HP, если "
       "есть "
       "свободное место."},
      {"mana_prism", "Ниже 50% здоровья — +50 маны и щит 60 на 2 с."},
  };
}

// Evaluating the constructor argument builds the relic table first, so the table is complete
// before the index and is destroyed after it at exit. relics() must not call back into this
// function, or the first call would re-enter an initialisation still in progress.
const KeyIndex& relic_index() {
  static const KeyIndex index(GameDatabase::relics());
  return index;
}

const KeyIndex& tactical_index() {
  static const KeyIndex index(GameDatabase::tactical_relics());
  return index;
}

}  // namespace

// The table is const and lives until exit, so references to its rows stay valid. Initialisation of
// a local static is thread-safe: concurrent first callers wait for one build.
const std::vector<RelicRecord>& GameDatabase::relics() {
  static const std::vector<RelicRecord> table = build_relics();
  return table;
}

bool GameDatabase::has_relic(std::string_view relic_id) {
  return relic_index().find(relic_id).has_value();
}

// An unknown id yields a default-built record instead of an error, so a caller that must notice a
// miss checks has_relic first. That record is static because a returned reference to an ordinary
// local would dangle.
const RelicRecord& GameDatabase::relic(std::string_view relic_id) {
  static const RelicRecord none;
  auto found = relic_index().find(relic_id);
  return found ? relics()[*found] : none;
}

const RelicRecord& GameDatabase::relic(RelicId code) {
  static const RelicRecord none;
  // Converted to unsigned, a negative value would become very large, so one upper-bound check
  // covers both ends.
  const auto position = static_cast<std::size_t>(code);
  return position < relics().size() ? relics()[position] : none;
}

// Relies on row position and enum value being the same number: hunter_boots sits at position 39
// and comes back as code 39. RelicId::count stands for not found, so test for it before using the
// result as an array position.
RelicId GameDatabase::relic_code(std::string_view relic_id) {
  auto found = relic_index().find(relic_id);
  return found ? static_cast<RelicId>(*found) : RelicId::count;
}

const std::vector<TacticalRelic>& GameDatabase::tactical_relics() {
  static const std::vector<TacticalRelic> table = build_tactical_relics();
  return table;
}

bool GameDatabase::is_tactical_relic(std::string_view relic_id) {
  return tactical_index().find(relic_id).has_value();
}

// The view points into the static table, so it needs no copy to outlive the call. A relic without
// a tactical row, such as golden_idol, gives an empty view.
std::string_view GameDatabase::tactical_text(std::string_view relic_id) {
  auto found = tactical_index().find(relic_id);
  return found ? std::string_view(tactical_relics()[*found].text) : std::string_view();
}

// Scans EVENT_RELICS linearly and does not consult the relic table, so a true result does not
// prove that the id has a row there.
bool GameDatabase::is_event_relic(std::string_view relic_id) {
  return std::find(EVENT_RELICS.begin(), EVENT_RELICS.end(), relic_id) != EVENT_RELICS.end();
}

}  // namespace velkor
