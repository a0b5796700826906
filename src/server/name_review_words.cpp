// The abusive roots that no shown name may hold. Each is matched inside the
// folded name, so each is written the way the fold leaves it: lower case,
// no separators; Latin roots are folded like any name before matching.
#include <span>
#include <string_view>

#include "server/name_review.h"

namespace velkor {

namespace {

constexpr std::string_view ROOTS[] = {
    // Russian
    "хуй", "хуе", "хуя", "хуи", "пизд", "ебан", "ебат", "ебал", "ебну", "выеб", "бляд", "блят", "мудак",
    "мудил", "залуп", "гандон", "пидор", "пидар", "шлюх", "дроч",
    // English
    "fuck", "shit", "cunt", "bitch", "nigger", "faggot", "whore", "asshole"};

}  // namespace

std::span<const std::string_view> abusive_roots() { return ROOTS; }

}  // namespace velkor
