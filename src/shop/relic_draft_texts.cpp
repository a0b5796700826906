/*
 * Builds the Russian sentences that explain a relic to the player. The relic id picks either a
 * helper that reads the player's build or level, or a fixed sentence from a constant table;
 * captions come from a second table that is searched by effect tag. Nothing is stored between
 * calls, so a note reflects the participant as passed in. The count of timed active skills is
 * shared by two of the notes.
 */
#include "shop/relic_draft_texts.h"

#include <array>
#include <set>
#include <utility>

#include "catalog/game_database.h"

namespace velkor {

namespace {

// The glue goes in once some text exists, so the result does not start with it. An empty list
// gives an empty string.
std::string joined(std::span<const std::string> parts, std::string_view glue) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += glue;
    out += part;
  }
  return out;
}

// Names the schools that already form a pair; with none, the head says that the pair is not
// complete. The sentence of exclusions follows in both cases.
std::string grimoire_note(const Participant& p) {
  std::vector<std::string> names;
  for (const std::string& school : GameDatabase::grimoire_pairs(p.build)) {
    names.push_back(GameDatabase::school_name(school));
  }
  const std::string head =
      names.empty() ? std::string("Пара не собрана") : "Подходит   ·   " + joined(names, ", ");
  return head + ".  Без ритуалов, оглушения и заморозки.";
}

std::string familiar_note(const Participant& p) {
  // The level check comes first, so a hero below level 2 gets this hint and no familiar is looked
  // up for it.
  if (p.level < 2) return "Сначала нужен уровень 2. Тогда к герою присоединится спутник.";
  return "Срабатывает при гибели спутника «" + GameDatabase::familiar(p.hero_id).name +
         "». Клоны и призванные духи не учитываются.";
}

std::string seal_pair_note(const Participant& p) {
  const std::string active = GameDatabase::active_recipe(p.build, p.recipe.value_or(""));
  if (active.empty())
    return "Соберите любое личное сочетание. При каждом срабатывании герой получит щит и ману.";
  return "Уже собрано «" + GameDatabase::recipe_info(active).name + "». Дождитесь срабатывания в бою.";
}

std::string pendulum_note(const Participant& p) {
  const int timed = RelicDraftTexts::timed_active_count(p.build);
  // With no timed skill the shield comes without delay, so the note warns about what a later
  // purchase would change; otherwise it gives their number.
  if (timed == 0) {
    return "Сейчас щит 30% HP без задержки. Если купите обычный активный навык, он впервые сработает на 1 с "
           "позже.";
  }
  return "Навыков с задержкой в начале боя — " + std::to_string(timed) +
         ". Щит исчезнет через 6 с. Периодический урон от яда обходит щит.";
}

std::string kaleidoscope_note(const Participant& p) {
  std::set<std::string> schools;
  for (const BuildEntry& entry : p.build) {
    const std::string& school = GameDatabase::skill(entry.id).school;
    // The set keeps one copy of a school, and skills without a school are left out: schools A, A,
    // B and none count as 2, so the note says 2 of 4. Skills of any type count here, unlike in
    // timed_active_count.
    if (!school.empty()) schools.insert(school);
  }
  const int count = static_cast<int>(schools.size());
  if (count >= 4) return "Условие выполнено. В вашей сборке " + std::to_string(count) + " разных школ.";
  return "Сейчас школ " + std::to_string(count) + " из 4. Добавьте навык новой школы.";
}

using Entry = std::pair<std::string_view, std::string_view>;

// Keyed by relic id. These sentences do not depend on the build; a relic whose note does needs a
// branch in context, which is tested before this table.
constexpr auto FIXED_NOTES = std::to_array<Entry>({
    {"hunter_boots", "Промахи и атаки существ не считаются. Удары героя по щиту тоже подходят."},
    {"clover", "Считаются основные школы активных навыков. Ульта и бонусы ★★★ не входят."},
    {"tuning_fork", "Нужен прямой удар активным навыком. Яд и горение не считаются."},
    {"sunset_shard", "Заряд один. Промах его не тратит. Щиты союзников не учитываются."},
    {"alchemist_frost", "Ускоренные порции не повторятся. Яд союзников не меняется."},
    {"star_forge", "Скидка действует на звёзды и выбор пути. У заточки своя цена."},
    {"gambler_coin",
     "Бесплатные обновления действуют в магазине навыков. Для реликвий действует отдельный лимит."},
    {"golden_idol", "Первые дополнительные 100 монет поступят в начале следующего раунда."},
    {"moon_mirror",
     "Щит не спасёт от самой ульты. В 3 × 3 он появится после первой ульты любого противника."},
    {"griffin_egg",
     "Грифон атакует раз в 1,25 с. Усиления призыва действуют и на него. Ваш спутник остаётся в бою."},
    {"time_pulse",
     "Нужно пережить удар. Время подготовки сократится у навыков с таймером, ритуалы по-прежнему требуют "
     "ману."},
    {"soul_lamp", "Лечение получат ваш герой, спутник, клоны и духи. В 3 × 3 союзники лечатся отдельно."},
    {"moon_mantle",
     "Сработает один раз, когда враг разобьёт последний слой щита. Истечение времени не считается."},
});

// Keyed by effect tag, not by relic id, although some keys are spelled the same in both tables.
// Several tags may share one caption, as gold and free_reroll do.
constexpr auto CAPTIONS = std::to_array<Entry>({
    {"paired_grimoire", "ПАРА ОДНОЙ ШКОЛЫ"},
    {"hunter_boots", "РИТМ АВТОАТАК"},
    {"clover", "ТРИ ШКОЛЫ"},
    {"tuning_fork", "УДАР И ЩИТ"},
    {"sunset_shard", "ЩИТ И УДАР"},
    {"alchemist_frost", "ЛЁД И ЯД"},
    {"companion", "СПУТНИК"},
    {"pulse", "ВТОРОЕ ДЫХАНИЕ"},
    {"pair", "ЛИЧНОЕ СОЧЕТАНИЕ"},
    {"hourglass", "ПЕРЕЗАРЯДКА"},
    {"cdr", "ПЕРЕЗАРЯДКА"},
    {"lead_pendulum", "ЩИТ ЗА ЗАДЕРЖКУ"},
    {"moon_mirror", "ЩИТ ПОСЛЕ УЛЬТЫ"},
    {"griffin_egg", "ПРИЗЫВ"},
    {"twin", "ПРИЗЫВ"},
    {"spectrum", "РАЗНЫЕ ШКОЛЫ"},
    {"lamp", "ОЧИЩЕНИЕ"},
    {"mantle", "УКЛОНЕНИЕ"},
    {"lifesteal", "ВАМПИРИЗМ"},
    {"vampire", "ВАМПИРИЗМ"},
    {"start_shield", "ЗАЩИТА"},
    {"gold", "ЭКОНОМИКА"},
    {"free_reroll", "ЭКОНОМИКА"},
    {"star_forge", "СБОРКА"},
    {"start_mana", "МАНА"},
    {"mana", "МАНА"},
    {"crit_dmg", "КРИТИЧЕСКИЙ УДАР"},
    {"serrated", "КРИТИЧЕСКИЙ УДАР"},
    {"storm_seed", "БУРЯ"},
    {"phoenix", "ВОЗРОЖДЕНИЕ"},
    {"thorns", "ШИПЫ"},
    {"rarity", "ВИТРИНА"},
    {"poison_on_hit", "ЯД"},
    {"titan", "СИЛА"},
});

}  // namespace

std::string_view RelicDraftTexts::tag_caption(std::string_view tag) {
  for (const auto& [key, caption] : CAPTIONS) {
    if (key == tag) return caption;
  }
  return "АРТЕФАКТ";
}

int RelicDraftTexts::timed_active_count(std::span<const BuildEntry> build) {
  int count = 0;
  for (const BuildEntry& entry : build) {
    const SkillRecord& record = GameDatabase::skill(entry.id);
    // Any trigger other than mana counts as timed, so a new trigger name would raise the number in
    // the pendulum and hourglass notes.
    if (record.type == "active" && record.trigger != "mana") ++count;
  }
  return count;
}

std::string RelicDraftTexts::context(std::string_view relic_id, const Participant& player) {
  if (relic_id.empty()) return {};
  if (relic_id == "paired_grimoire") return grimoire_note(player);
  if (relic_id == "familiar_echo") return familiar_note(player);
  if (relic_id == "seal_pair") return seal_pair_note(player);
  if (relic_id == "lead_pendulum") return pendulum_note(player);
  if (relic_id == "kaleidoscope") return kaleidoscope_note(player);
  if (relic_id == "hourglass") {
    return "Подходящих навыков в сборке — " + std::to_string(timed_active_count(player.build)) +
           ". Часы не заряжают ритуалы и не снимают оглушение.";
  }
  // Reached once no branch above has matched, so an entry added to the table for one of those ids
  // would have no effect.
  for (const auto& [key, note] : FIXED_NOTES) {
    if (key == relic_id) return std::string(note);
  }
  return {};
}

}  // namespace velkor
