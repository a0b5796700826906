#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

class AccountBook;

// Which names may be shown, and the players' reports of offensive ones.
// A name is compared in its folded form: case folded, "ё" as "е", blanks,
// "-", "_" and "." dropped and Latin look-alike letters read as Cyrillic.
// Reports wait as `ReviewTicket`s {kind, name, target, reporter, at, ref}
// under a ticket id until an operator reads them; they are saved with the
// server's checkpoint and kept 30 days.
class NameReview {
 public:
  static constexpr double REPORT_GAP = 4.0;
  static constexpr std::size_t DAILY_REPORTS = 5;
  static constexpr std::size_t MAX_PENDING = 2048;
  static constexpr double RETENTION = 30.0 * 86400.0;
  static constexpr std::size_t MAX_NAME = 32;
  static constexpr std::size_t MAX_REF = 64;

  static constexpr std::string_view TEXT_KIND = "Выберите игрока или клан.";
  static constexpr std::string_view TEXT_SPELLING = "Проверьте написание.";
  static constexpr std::string_view TEXT_TOO_SOON = "Попробуйте через несколько секунд.";
  static constexpr std::string_view TEXT_DUPLICATE = "Такое обращение уже принято.";
  static constexpr std::string_view TEXT_DAILY = "За сутки можно отправить до пяти жалоб.";
  static constexpr std::string_view TEXT_FULL = "Список обращений заполнен. Повторите позже.";
  static constexpr std::string_view TEXT_AMBIGUOUS = "Несколько совпадений. Обратитесь в поддержку.";
  static constexpr std::string_view TEXT_NO_TARGET = "Проверьте написание. Укажите другого игрока или клан.";

  // False for reserved staff names (alone or followed by digits), for names
  // holding an abusive word, and for names that fold to nothing.
  static bool allowed(std::string_view value);
  static std::string fold(std::string_view value);

  // Files the complaint {kind "player" | "clan", name, ref} of `reporter`;
  // "" when it was accepted, else the refusal. `clans` is the saved clan
  // rows (code -> {name, ...}); `stamp` is Unix seconds.
  std::string report(const std::string& reporter, const Value& msg, const AccountBook& accounts, const Value& clans,
                     double stamp);
  // Removes the tickets 30 days old or older; true when any was removed.
  bool prune(double stamp);

  // Ticket id -> ReviewTicket, as saved.
  const Value& pending() const { return _pending; }
  // Takes the saved tickets, keeping only well-formed ones.
  void restore(const Value& saved);

 private:
  Value _pending = make_dict();
};

// The compiled-in table of abusive roots, in their folded form's letters.
std::span<const std::string_view> abusive_roots();

}  // namespace velkor
