// The two evolutions of each hero's ultimate, in hero order. Texts are
// patterns: "{0.amount}" and the like are written out from the evolved
// ultimate's own actions (see UltimatePaths::_render), so a text always states
// the numbers the duel uses.
#include <initializer_list>
#include <string_view>

#include "catalog/ultimate_paths.h"

namespace velkor {

namespace {

// One key of an action record with its value.
struct Key {
  // Says which one of number, text and flag holds the value. The other two keep their defaults,
  // and action() does not read them. Each constructor sets the kind from the type of its argument,
  // so a table row cannot pair a number with the text kind by mistake.
  enum class Kind { number, text, flag };
  // A view of the key's literal, not a copy, which works because string literals last for the
  // whole run. The spelling matters twice: it names the field in the action record, and the tokens
  // in the texts look the value up by the same word, as "dps" does in {1.dps}.
  std::string_view name;
  Kind kind;
  // Whole and fractional values share this one field: the 9 of a burn's dps and the 0.1 of a dodge
  // buff both arrive here as doubles. Small whole numbers are exact in a double, so an amount of
  // 22 is written out as 22.
  double number = 0.0;
  std::string_view text;
  bool flag = false;

  // Takes literals with a decimal point, such as 1.75 or 0.07. Shares are kept as fractions of
  // one, not as per cent: percent_max 0.07 is written out as 7 by the token {2.percent_max%}.
  // Entering 7 here would make the text say 700.
  Key(std::string_view key, double value) : name(key), kind(Kind::number), number(value) {}
  // Lets whole numbers be written without a decimal point. Without this overload a literal such as
  // 9 could convert to double or to bool equally well, and the call would be ambiguous and fail to
  // compile.
  Key(std::string_view key, int value) : name(key), kind(Kind::number), number(value) {}
  // Takes const char* rather than std::string_view on purpose of overload choice: a string literal
  // turns into a pointer, and a pointer converts to bool more readily than to a class type. With a
  // string_view parameter {"type", "damage"} would pick the bool constructor and set a flag
  // instead of a text.
  Key(std::string_view key, const char* value) : name(key), kind(Kind::text), text(value) {}
  // Matches true and false exactly. They would otherwise be promoted to int and stored as the
  // numbers 1 and 0, under the number kind, where a reader asking the record for a flag goes
  // through a different setter's data.
  Key(std::string_view key, bool value) : name(key), kind(Kind::flag), flag(value) {}
};

// Turns a braced list of keys into an action record, used both for whole new actions and for the
// partial field sets of patches. It starts from a default record and touches the listed keys
// alone, so it checks neither that a type is given nor that the keys suit that type. A whole
// action therefore has to list its own type: {{"type", "mana"}, {"amount", 8}} makes a complete
// one, while {{"amount", 93}} makes sense as a patch.
ActionRecord action(std::initializer_list<Key> keys) {
  ActionRecord record;
  for (const Key& key : keys) {
    // A key has a single kind, so one of these three tests passes and one setter runs per key. A
    // new kind needs its own line here, or keys of that kind would be dropped without a word.
    if (key.kind == Key::Kind::number) record.set_number(key.name, key.number);
    // A std::string_view does not convert to std::string by itself, so the string is made
    // explicitly; it also gives the setter characters that do not depend on the view.
    if (key.kind == Key::Kind::text) record.set_text(key.name, std::string(key.text));
    if (key.kind == Key::Kind::flag) record.set_flag(key.name, key.flag);
  }
  return record;
}

// Pairs a field set with the base action it changes, counted from 0. The same number appears in
// the texts: patch(1, {{"duration", 1.75}}) is what {1.duration} reads, giving 1,75. The fields
// are merged over the base action, so whatever is not listed keeps its base value. A patch may
// also list the type, as the second choice of "vesna" does: it turns action 1 into an "execute"
// and therefore brings the threshold 0.5 and the bonus 35 along with the amount. An index past the
// base actions is skipped by _evolve(), leaving the numbers unchanged.
ActionPatch patch(int index, std::initializer_list<Key> keys) {
  return {index, action(keys)};
}

// Builds one evolution from its four texts and two lists. The first four parameters have the same
// type, so swapped arguments still compile: the order is name, art key, short text for the choice
// screens, then the whole text of the evolved ultimate. They must not be null, as each becomes a
// std::string. The patch list is always given, as {} when the base actions stay as they are; the
// list of extra actions may be left out. "ignis" uses {} and one extra action for both choices,
// "slyva" one patch and no extras.
UltimateEvolution evolution(const char* name, const char* icon, const char* desc, const char* full,
                            std::vector<ActionPatch> patches, std::vector<ActionRecord> extra = {}) {
  // The values fill the members of UltimateEvolution in the order they are declared, so moving a
  // member there means moving it here too. Both lists were taken by value and are moved on, which
  // spares a second copy of their action records.
  return {name, icon, desc, full, std::move(patches), std::move(extra)};
}

}  // namespace

// Makes a fresh set of rows on each call, with the patterns still unfilled; paths() renders them
// and keeps the result, so other code should read that. Each row is a hero id and its evolutions,
// choice 1 first. The id has to match the catalog's, because the base ultimate and the row itself
// are both looked up by it. Token indexes count the evolved list, base actions first and extras
// behind: "eid" has its two extras at 2 and 3, so {2.amount} is the shield's 20 and {3.amount} the
// mana's 7. Adding a base action shifts the extras and breaks such tokens.
std::vector<UltimatePaths::HeroEvolutions> UltimatePaths::_table() {
  // In "{0.threshold%}%" the inner sign scales the fraction and the outer one is printed: 0.5
  // gives "50%", and 0.085 gives "8,5%". Whole texts end with a point, since at_level() appends a
  // talent's sentence after a single space. The two whole texts of "eid" must keep the words of
  // EID_ONE_COOLDOWN letter for letter: at_level() searches for them to write in the level-6
  // wording, and a changed phrase would simply not be found. A number typed straight into a text
  // would not follow later changes to the actions.
  return {
      {"ignis",
       {evolution(
            "Адское пламя", "fire", "Вражеский герой получает второе горение: {2.dps}/с на {2.duration} с.",
            "Всем врагам {0.amount} урона и горение {1.dps}/с на {1.duration} с, вражескому герою — ещё "
            "горение {2.dps}/с на {2.duration} с.",
            {},
            {action(
                {{"type", "status"}, {"target", "enemy"}, {"status", "burn"}, {"dps", 9}, {"duration", 5}})}),
        evolution("Метеоритный дождь", "meteor", "Вслед за ударом все враги получают ещё {2.amount} урона.",
                  "Всем врагам {0.amount} урона, горение {1.dps}/с на {1.duration} с и ещё {2.amount} урона.",
                  {}, {action({{"type", "damage"}, {"target", "all_enemies"}, {"amount", 22}})})}},
      {"slyva",
       {evolution("Полярная ночь", "ice", "Заморозка всех врагов длится на {^1.duration} с дольше.",
                  "Всем врагам {0.amount} урона и заморозка на {1.duration} с.",
                  {patch(1, {{"duration", 1.75}})}),
        evolution(
            "Колючий наст", "blade",
            "Урон растёт до {0.amount}, а по замедленным врагам — ещё на {0.slow_bonus}.",
            "Всем врагам {0.amount} урона (+{0.slow_bonus} по замедленным) и заморозка на {1.duration} с.",
            {patch(0, {{"amount", 102}, {"slow_bonus", 22}})})}},
      {"morwen",
       {evolution("Моровое поветрие", "poison", "Яд облака усиливается с {~1.dps}/с до {1.dps}/с.",
                  "Всем врагам {0.amount} урона и яд {1.dps}/с на {1.duration} с.",
                  {patch(1, {{"dps", 24}})}),
        evolution(
            "Хор усопших", "spirit",
            "Урон растёт до {0.amount} и ещё на {0.companion_bonus}, пока рядом с героем есть союзник.",
            "Всем врагам {0.amount} урона (+{0.companion_bonus}, если рядом есть союзник) и яд {1.dps}/с на "
            "{1.duration} с.",
            {patch(0, {{"amount", 80}, {"companion_bonus", 20}})})}},
      {"kage",
       {evolution("Приговор тени", "blade",
                  "Добивание срабатывает уже при {0.threshold%}% HP цели и даёт +{0.bonus} урона.",
                  "{0.amount} урона врагу и ещё {0.bonus}, если у него не больше {0.threshold%}% HP.",
                  {patch(0, {{"threshold", 0.5}, {"bonus", 85}})}),
        evolution(
            "Мгла за спиной", "shadow",
            "Удар растёт до {0.amount} урона, а герой получает +{1.value%}% уклонения на {1.duration} с.",
            "{0.amount} урона врагу и ещё {0.bonus}, если у него не больше {0.threshold%}% HP. Себе "
            "+{1.value%}% уклонения на {1.duration} с.",
            {patch(0, {{"amount", 152}})},
            {action({{"type", "buff"},
                     {"target", "self"},
                     {"stat", "dodge"},
                     {"value", 0.1},
                     {"duration", 3}})})}},
      {"aurea",
       {evolution(
            "Кара рассвета", "fire", "Урон по всем врагам растёт с {~0.amount} до {0.amount}.",
            "Всем врагам {0.amount} урона. Себе лечение {1.percent_max%}% HP и щит {2.percent_max%}% HP.",
            {patch(0, {{"amount", 93}})}),
        evolution(
            "Вечный нимб", "shield", "Щит растёт с {~2.percent_max%}% до {2.percent_max%}% HP.",
            "Всем врагам {0.amount} урона. Себе лечение {1.percent_max%}% HP и щит {2.percent_max%}% HP.",
            {patch(2, {{"percent_max", 0.07}})})}},
      {"volt",
       {evolution("Четвёртый разряд", "storm",
                  "Цепная молния бьёт на {2.amount} и поражает до {2.jumps} целей.",
                  "Всем врагам {0.amount} урона и оглушение на {1.duration} с, затем цепная молния на "
                  "{2.amount} урона "
                  "до {2.jumps} целей.",
                  {patch(2, {{"amount", 61}, {"jumps", 4}})}),
        evolution("Громовой затвор", "velkor", "Урон растёт до {0.amount}, оглушение — до {1.duration} с.",
                  "Всем врагам {0.amount} урона и оглушение на {1.duration} с, затем цепная молния на "
                  "{2.amount} урона "
                  "до {2.jumps} целей.",
                  {patch(0, {{"amount", 101}}), patch(1, {{"duration", 1}})})}},
      {"thrag",
       {evolution("Барабаны предков", "storm",
                  "Урон растёт до {0.amount}, а герой {3.duration} с атакует на {3.value%}% быстрее.",
                  "Всем врагам {0.amount} урона и оглушение на {1.duration} с, затем цепная молния на "
                  "{2.amount} урона "
                  "до {2.jumps} целей. Себе +{3.value%}% скорости атак на {3.duration} с.",
                  {patch(0, {{"amount", 98}})},
                  {action({{"type", "buff"},
                           {"target", "self"},
                           {"stat", "attack_speed"},
                           {"value", 0.18},
                           {"duration", 3}})}),
        evolution("Громовой наконечник", "blade", "В конце вражеский герой получает ещё {3.amount} урона.",
                  "Всем врагам {0.amount} урона и оглушение на {1.duration} с, затем цепная молния на "
                  "{2.amount} урона "
                  "до {2.jumps} целей и ещё {3.amount} урона вражескому герою.",
                  {}, {action({{"type", "damage"}, {"target", "enemy"}, {"amount", 36}})})}},
      {"bombur",
       {evolution("Картечь", "blade",
                  "Урон растёт до {0.amount}, а по существам — ещё на {0.creature_bonus}.",
                  "Всем врагам {0.amount} урона (+{0.creature_bonus} по существам) и горение {1.dps}/с на "
                  "{1.duration} с.",
                  {patch(0, {{"amount", 136}, {"creature_bonus", 30}})}),
        evolution("Пороховая бочка", "fire",
                  "Урон растёт до {0.amount}, а по горящим врагам — ещё на {0.burn_bonus}.",
                  "Всем врагам {0.amount} урона (+{0.burn_bonus} по горящим) и горение {1.dps}/с на "
                  "{1.duration} с.",
                  {patch(0, {{"amount", 128}, {"burn_bonus", 30}})})}},
      {"elowen",
       {evolution(
            "Хищный плющ", "poison", "Яд по всем врагам усиливается с {~2.dps}/с до {2.dps}/с.",
            "Себе лечение {0.percent_max%}% HP и щит {1.percent_max%}% HP, щит — только в первый раз за бой. "
            "Всем врагам яд {2.dps}/с на {2.duration} с.",
            {patch(2, {{"dps", 16}})}),
        evolution(
            "Вешние воды", "heal", "Лечение растёт с {~0.percent_max%}% до {0.percent_max%}% HP.",
            "Себе лечение {0.percent_max%}% HP и щит {1.percent_max%}% HP, щит — только в первый раз за бой. "
            "Всем врагам яд {2.dps}/с на {2.duration} с.",
            {patch(0, {{"percent_max", 0.085}})})}},
      {"vlad",
       {evolution(
            "Голод графа", "blood", "Удар растёт до {0.amount} урона, добивание — до +{0.bonus}.",
            "{0.amount} урона врагу и ещё {0.bonus}, если у него не больше {0.threshold%}% HP. Себе лечение "
            "{1.percent_max%}% HP.",
            {patch(0, {{"amount", 135}, {"bonus", 65}})}),
        evolution(
            "Чаша бессмертия", "heal", "Лечение растёт с {~1.percent_max%}% до {1.percent_max%}% HP.",
            "{0.amount} урона врагу и ещё {0.bonus}, если у него не больше {0.threshold%}% HP. Себе лечение "
            "{1.percent_max%}% HP.",
            {patch(1, {{"percent_max", 0.11}})})}},
      {"rune",
       {evolution(
            "Горный разлом", "blade", "Урон растёт до {1.amount}, оглушение — до {2.duration} с.",
            "Себе щит {0.percent_max%}% HP. Всем врагам {1.amount} урона и оглушение на {2.duration} с.",
            {patch(1, {{"amount", 65}}), patch(2, {{"duration", 0.85}})}),
        evolution(
            "Каменная память", "shield", "Щит растёт с {~0.percent_max%}% до {0.percent_max%}% HP.",
            "Себе щит {0.percent_max%}% HP. Всем врагам {1.amount} урона и оглушение на {2.duration} с.",
            {patch(0, {{"percent_max", 0.115}})})}},
      {"pest",
       {evolution("Едкая смесь", "poison",
                  "Урон растёт до {0.amount}, а по отравленным врагам — ещё на {0.poison_extra}.",
                  "Всем врагам {0.amount} урона (+{0.poison_extra} по отравленным) и яд {1.dps}/с на "
                  "{1.duration} с.",
                  {patch(0, {{"amount", 83}, {"poison_extra", 25}})}),
        evolution(
            "Липкая настойка", "ice",
            "Яд усиливается до {1.dps}/с, а враги замедлены на {2.amount%}% на {2.duration} с.",
            "Всем врагам {0.amount} урона, яд {1.dps}/с на {1.duration} с и замедление на {2.amount%}% на "
            "{2.duration} с.",
            {patch(1, {{"dps", 25}})},
            {action({{"type", "slow"}, {"target", "all_enemies"}, {"amount", 0.2}, {"duration", 2}})})}},
      {"lyra",
       {evolution("Тугая нить", "storm", "Удар по врагу растёт с {~0.amount} до {0.amount}.",
                  "{0.amount} урона врагу и {1.amount} урона ещё одной цели.", {patch(0, {{"amount", 155}})}),
        evolution("Двойная петля", "velkor",
                  "Оба удара сильнее: {0.amount} по врагу и {1.amount} по второй цели.",
                  "{0.amount} урона врагу и {1.amount} урона ещё одной цели.",
                  {patch(0, {{"amount", 140}}), patch(1, {{"amount", 83}})})}},
      {"orin",
       {evolution(
            "Девятый вал", "ice", "Урон растёт до {1.amount}, а атаки врагов откладываются на {2.amount} с.",
            "Себе щит {0.percent_max%}% HP на {0.duration} с. Всем врагам {1.amount} урона и задержка атаки "
            "на {2.amount} с.",
            {patch(1, {{"amount", 86}})},
            {action({{"type", "delay_attack"}, {"target", "all_enemies"}, {"amount", 0.15}})}),
        evolution("Жемчужный купол", "shield",
                  "Щит растёт до {0.percent_max%}% HP и держится {0.duration} с.",
                  "Себе щит {0.percent_max%}% HP на {0.duration} с. Всем врагам {1.amount} урона.",
                  {patch(0, {{"percent_max", 0.16}, {"duration", 5}})})}},
      {"saira",
       {evolution("Украденный миг", "shadow",
                  "Удар растёт до {0.amount}, а атака врага откладывается на {1.amount} с.",
                  "{0.amount} урона врагу и задержка его атаки на {1.amount} с.",
                  {patch(0, {{"amount", 143}}), patch(1, {{"amount", 0.8}})}),
        evolution("Танец масок", "velkor", "Удар растёт до {0.amount}, а герой получает {2.amount} маны.",
                  "{0.amount} урона врагу и задержка его атаки на {1.amount} с. Себе {2.amount} маны.",
                  {patch(0, {{"amount", 149}})}, {action({{"type", "mana"}, {"amount", 8}})})}},
      {"bran",
       {evolution(
            "Поминальный звон", "spirit",
            "Урон растёт до {0.amount}, а по призванным существам — до +{0.summon_bonus+0.creature_bonus}.",
            "Всем врагам {0.amount} урона, призванным существам — ещё {0.summon_bonus+0.creature_bonus}.",
            {patch(0, {{"amount", 114}, {"creature_bonus", 45}})}),
        evolution(
            "Медный заслон", "shield", "После звона герой получает щит {1.amount} на {1.duration} с.",
            "Всем врагам {0.amount} урона, призванным существам — ещё {0.summon_bonus}. Себе щит {1.amount} "
            "на {1.duration} с.",
            {}, {action({{"type", "shield"}, {"target", "self"}, {"amount", 66}, {"duration", 4}})})}},
      {"nima",
       {evolution("Ядовитая роса", "poison",
                  "Цветок ещё и отравляет всех врагов: яд {1.dps}/с на {1.duration} с.",
                  "Всем врагам {0.amount} урона, отравленным — ещё {0.poison_bonus}. Затем яд {1.dps}/с на "
                  "{1.duration} с.",
                  {},
                  {action({{"type", "status"},
                           {"target", "all_enemies"},
                           {"status", "poison"},
                           {"dps", 7},
                           {"duration", 4}})}),
        evolution("Спелые споры", "blood",
                  "Урон растёт до {0.amount}, а по отравленным врагам — до +{0.poison_bonus+0.poison_extra}.",
                  "Всем врагам {0.amount} урона, отравленным — ещё {0.poison_bonus+0.poison_extra}.",
                  {patch(0, {{"amount", 75}, {"poison_extra", 28}})})}},
      {"eid",
       {evolution("Час расплаты", "velkor", "Урон растёт с {~0.amount} до {0.amount}.",
                  "{0.amount} урона. −{1.seconds} с самой долгой перезарядке обычного активного навыка.",
                  {patch(0, {{"amount", 137}})}),
        evolution(
            "Обратный отсчёт", "shield",
            "Сверх того герой получает щит {2.amount} на {2.duration} с и {3.amount} маны.",
            "{0.amount} урона. −{1.seconds} с самой долгой перезарядке обычного активного навыка. Себе щит "
            "{2.amount} на {2.duration} с и {3.amount} маны.",
            {},
            {action({{"type", "shield"}, {"target", "self"}, {"amount", 20}, {"duration", 3}}),
             action({{"type", "mana"}, {"amount", 7}})})}},
      {"solan",
       {evolution(
            "Солнечное копьё", "fire", "Вражеский герой получает ещё {2.amount} урона.",
            "{0.amount} урона всем врагам, {1.amount} щита себе и ещё {2.amount} урона вражескому герою.", {},
            {action({{"type", "damage"}, {"target", "enemy"}, {"amount", 50}})}),
        evolution("Кольцо зари", "shield", "Щит растёт с {~1.amount} до {1.amount}.",
                  "{0.amount} урона всем врагам и {1.amount} щита себе.", {patch(1, {{"amount", 154}})})}},
      {"vesna",
       {evolution("Дальний выстрел", "blade", "Первый выстрел бьёт на {0.amount} урона вместо {~0.amount}.",
                  "Два выстрела по врагу: {0.amount} и {1.amount} урона.", {patch(0, {{"amount", 118}})}),
        evolution("Охотничья метка", "blood",
                  "Второй выстрел добивает: {1.amount} урона и ещё {1.bonus} по цели, у которой не больше "
                  "{1.threshold%}% HP.",
                  "Два выстрела по врагу: {0.amount} урона, затем {1.amount} и ещё {1.bonus}, если у него не "
                  "больше "
                  "{1.threshold%}% HP.",
                  {patch(1, {{"type", "execute"}, {"amount", 103}, {"threshold", 0.5}, {"bonus", 35}})})}},
      {"nyxar",
       {evolution(
            "Временная петля", "velkor", "Атаки врагов откладываются на {1.amount} с вместо {~1.amount} с.",
            "Всем врагам {0.amount} урона и задержка атаки на {1.amount} с.", {patch(1, {{"amount", 1.1}})}),
        evolution("Звёздный обвал", "meteor", "Урон по всем врагам растёт с {~0.amount} до {0.amount}.",
                  "Всем врагам {0.amount} урона и задержка атаки на {1.amount} с.",
                  {patch(0, {{"amount", 172}})})}},
      {"selene",
       {evolution(
            "Зов хранителя", "spirit",
            "Урон растёт до {0.amount}, а дух крепнет до {1.hp} HP и атаки {1.attack}.",
            "Всем врагам {0.amount} урона. Если есть место, появляется дух со {1.hp} HP и атакой {1.attack}.",
            {patch(0, {{"amount", 128}}), patch(1, {{"hp", 140}, {"attack", 23}})}),
        evolution(
            "Огни маяка", "storm",
            "Урон растёт до {0.amount} и ещё на {0.companion_bonus}, пока рядом с героем есть союзник.",
            "Всем врагам {0.amount} урона (+{0.companion_bonus}, если рядом есть союзник). Если есть место, "
            "появляется дух со {1.hp} HP и атакой {1.attack}.",
            {patch(0, {{"amount", 132}, {"companion_bonus", 17}})})}},
      {"ragnar",
       {evolution(
            "Багряный серп", "blood",
            "Добивание срабатывает уже при {0.threshold%}% HP цели и даёт +{0.bonus} урона.",
            "{0.amount} урона врагу и ещё {0.bonus}, если у него не больше {0.threshold%}% HP. Себе лечение "
            "{1.amount} HP.",
            {patch(0, {{"threshold", 0.55}, {"bonus", 80}})}),
        evolution(
            "Последний пир", "heal", "Лечение растёт с {~1.amount} до {1.amount} HP.",
            "{0.amount} урона врагу и ещё {0.bonus}, если у него не больше {0.threshold%}% HP. Себе лечение "
            "{1.amount} HP.",
            {patch(1, {{"amount", 97}})})}},
      {"iskra",
       {evolution("Белый жар", "fire", "Горение усиливается с {~1.dps}/с до {1.dps}/с.",
                  "Всем врагам {0.amount} урона и горение {1.dps}/с на {1.duration} с.",
                  {patch(1, {{"dps", 23}})}),
        evolution("Стальной град", "meteor",
                  "Урон растёт до {0.amount}, а по существам — ещё на {0.creature_bonus}.",
                  "Всем врагам {0.amount} урона (+{0.creature_bonus} по существам) и горение {1.dps}/с на "
                  "{1.duration} с.",
                  {patch(0, {{"amount", 125}, {"creature_bonus", 35}})})}},
  };
}

}  // namespace velkor
