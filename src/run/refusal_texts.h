/*
 * Turns a refusal code into the sentence a player reads, by using the code's numeric value as an
 * index into a constant array. pattern() hands out a view of the stored text, and text() builds an
 * owned string from it with the fill put in. The lookup goes by position and doesn't compare the
 * code stored in the row, so the order of the rows has to follow the enum. A row in the wrong
 * place would show another refusal's sentence.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "run/refusal.h"

namespace velkor {

// The one table of the refusals' Russian texts, in the order of Refusal. A
// text holding "%s" takes a number (a round, an amount of coins) when shown.
class RefusalTexts {
 public:
  // The members are static, so the deleted constructor keeps the class a plain namespace for the
  // table and its two lookups.
  RefusalTexts() = delete;

  // The code stands beside its text so that the order can be read and compared with the enum; the
  // lookup itself reads the text alone. The view points at a string literal, which lives as long
  // as the program.
  struct Row {
    Refusal code;
    std::string_view text;
  };

  // A new refusal needs its row at the enum's position and a larger size here. Too many rows for
  // the size fail to compile, but too few leave blank rows at the end, whose refusals would show
  // no text. Three rows hold "%s": seals_locked, missing_coins and refresh_price.
  static constexpr std::array<Row, 60> TABLE = {{
      {Refusal::none, ""},
      {Refusal::shop_closed, "Магазин закрыт."},
      {Refusal::relic_first, "Сначала выберите реликвию."},
      {Refusal::seals_locked, "Печати откроются в %s-м раунде."},
      {Refusal::choose_seal, "Выберите печать."},
      {Refusal::seal_this_round, "Печать уже выбрана в этом раунде."},
      {Refusal::seal_already_set, "Эта печать уже установлена."},
      {Refusal::missing_coins, "Не хватает %s монет."},
      {Refusal::not_enough_gold, "Недостаточно золота."},
      {Refusal::fork_first, "Сначала выберите ветку ★★★."},
      {Refusal::temper_unavailable, "Заточка недоступна."},
      {Refusal::choose_owned_skill, "Выберите купленный навык."},
      {Refusal::temper_rank_changed, "Ранг изменился. Проверьте цену заточки."},
      {Refusal::reforge_needs_three_stars, "Для перековки нужен навык ★★★."},
      {Refusal::reforged_this_round, "Уже перековано в этом раунде."},
      {Refusal::branch_already_chosen, "Эта ветка уже выбрана."},
      {Refusal::branch_unavailable, "Эта ветка недоступна."},
      {Refusal::choose_other_branch, "Выберите другую ветку."},
      {Refusal::relic_draft_closed, "Выбор реликвии закрыт."},
      {Refusal::relic_refreshes_used, "Обновления закончились."},
      {Refusal::relic_set_changed, "Набор реликвий уже изменился."},
      {Refusal::too_few_new_relics, "Недостаточно новых реликвий."},
      {Refusal::relic_unavailable, "Реликвия недоступна."},
      {Refusal::choose_relic_from_set, "Выберите реликвию из текущего набора."},
      {Refusal::slot_empty, "Слот пуст."},
      {Refusal::card_sold, "Карта уже куплена."},
      {Refusal::unknown_skill, "Неизвестный навык."},
      {Refusal::school_pool_empty, "В общем пуле школы не осталось карт."},
      {Refusal::skill_owned, "Уже изучено. Нажмите «Улучшить» на своём навыке."},
      {Refusal::no_room, "Нет места. Увеличьте число звёзд или замените навык."},
      {Refusal::refresh_price, "Для обновления нужно %s монет."},
      {Refusal::mystery_needs_room, "Для тайной карты нужно свободное место."},
      {Refusal::mystery_too_few_cards, "Для тайной карты нужно хотя бы два доступных навыка."},
      {Refusal::order_unavailable, "Заказ пока недоступен"},
      {Refusal::school_unavailable, "Школа недоступна"},
      {Refusal::recipe_points_short, "Недостаточно очков школ для сочетания"},
      {Refusal::choose_first_move, "Выберите купленный активный навык без маны"},
      {Refusal::choose_ritual, "Выберите один из своих ритуалов."},
      {Refusal::tactic_unavailable, "Эта реликвия недоступна"},
      {Refusal::choose_shop_card, "Выберите карту в магазине."},
      {Refusal::replacement_mystery_room, "Тайной карте нужно свободное место."},
      {Refusal::offer_unavailable, "Предложение недоступно."},
      {Refusal::skill_owned_upgrade_it, "Уже изучено. Улучшите навык в своей сборке."},
      {Refusal::choose_replaced_skill, "Выберите купленный навык для замены."},
      {Refusal::school_stock_empty, "В запасе школы нет карт."},
      {Refusal::choose_skill_and_card, "Выберите навык и новую карту."},
      {Refusal::choose_skill_and_upgrade, "Выберите навык и улучшение."},
      {Refusal::buy_skill_first, "Сначала купите навык."},
      {Refusal::path_chosen, "Путь уже выбран."},
      {Refusal::upgrade_to_two_stars_first, "Сначала улучшите до ★★."},
      {Refusal::choose_one_of_two_paths, "Выберите один из двух путей."},
      {Refusal::max_level, "Уровень уже максимальный."},
      {Refusal::level_up_gold, "Недостаточно золота для повышения уровня."},
      {Refusal::awakening_rule, "Ульту можно усилить один раз с 5-го уровня."},
      {Refusal::offer_sold, "ПРОДАНО"},
      {Refusal::offer_pool_empty, "ПУЛ ШКОЛЫ ИСЧЕРПАН"},
      {Refusal::offer_owned, "УЖЕ ИЗУЧЕНО"},
      {Refusal::offer_no_gold, "НЕ ХВАТАЕТ ЗОЛОТА"},
      {Refusal::offer_no_slot, "НЕТ СЛОТА"},
      {Refusal::offer_no_choice, "НЕТ ВАРИАНТОВ"},
  }};

  // The text as the table holds it; "" for none.
  static constexpr std::string_view pattern(Refusal code) {
    // The cast to an unsigned index also turns a negative value into a huge one, so the single
    // bound check below covers both ends.
    const auto index = static_cast<std::size_t>(code);
    // A code past the table yields an empty view instead of a read beyond the array; shop_closed,
    // at index 1, yields the second row.
    return index < TABLE.size() ? TABLE[index].text : std::string_view();
  }
  // The text with its "%s" replaced by `fill`.
  static std::string text(Refusal code, std::string_view fill = {});
};

}  // namespace velkor
