/*
 * Decides whether a name is acceptable and keeps the queue of complaints about names. fold()
 * brings a name to one comparable spelling, and allowed() matches that against word lists folded
 * the same way. report() checks a complaint step by step and files a ticket in _pending only if
 * every check passes. The same tickets serve as the record for the rate limits and the duplicate
 * check, so refused attempts do not count towards them, and a ticket removed by prune() no longer
 * does either.
 */
#include "server/name_review.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/crypto.h"
#include "base/unicode_case.h"
#include "core/utf8.h"
#include "server/account_book.h"

namespace velkor {

namespace {

constexpr std::array<std::string_view, 9> RESERVED = {"admin",   "administrator", "moderator",
                                                      "support", "velkor",        "админ",
                                                      "администратор", "модератор", "поддержка"};
constexpr std::size_t TICKET_BYTES = 8;

// Covers control characters, the typographic spaces, the zero-width space and the byte order mark,
// so that a blank put inside a word does not hide it from the comparison.
bool dropped(char32_t c) {
  return c == U'-' || c == U'_' || c == U'.' || c <= 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x3000 || c == 0xFEFF;
}

// Latin letters that look like Cyrillic ones, read as those.
char32_t cyrillic_look(char32_t c) {
  // Knows lower-case letters only, so the text must be case folded before it gets here.
  switch (c) {
    case U'a': return U'а';
    case U'b': return U'в';
    case U'c': return U'с';
    case U'e': return U'е';
    case U'h': return U'н';
    case U'k': return U'к';
    case U'm': return U'м';
    case U'o': return U'о';
    case U'p': return U'р';
    case U't': return U'т';
    case U'x': return U'х';
    case U'y': return U'у';
    case U'ё': return U'е';
    default: return c;
  }
}

std::vector<std::string> fold_all(std::span<const std::string_view> words) {
  std::vector<std::string> list;
  for (const std::string_view word : words) list.push_back(NameReview::fold(word));
  return list;
}

bool digits_only(std::string_view text) {
  // True for an empty text as well; allowed() relies on this to refuse a reserved name with
  // nothing after it.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string NameReview::fold(std::string_view value) {
  std::string out;
  for (const char32_t c : Utf8::decode(UnicodeCase::fold(value))) {
    if (!dropped(c)) Utf8::append(out, cyrillic_look(c));
  }
  return out;
}

bool NameReview::allowed(std::string_view value) {
  const std::string folded = fold(value);
  if (folded.empty()) return false;
  // Both lists are folded once, on the first call. They must go through fold() too, because a
  // folded name has Cyrillic letters in place of many Latin ones and would not match the raw
  // words.
  static const std::vector<std::string> reserved_names = fold_all(RESERVED);
  static const std::vector<std::string> roots = fold_all(abusive_roots());
  for (const std::string& reserved : reserved_names) {
    // "Ad-min 7" folds to the folded "admin" plus "7" and is refused, while "admins" passes this
    // test because "s" is not a digit. That is also why "administrator" needs its own entry.
    if (folded.starts_with(reserved) && digits_only(std::string_view(folded).substr(reserved.size()))) return false;
  }
  for (const std::string& root : roots) {
    // Matches anywhere in the name. A root must keep at least one letter after folding, since an
    // empty one would be found in every name.
    if (folded.find(root) != std::string::npos) return false;
  }
  return true;
}

std::string NameReview::report(const std::string& reporter, const Value& msg, const AccountBook& accounts,
                               const Value& clans, double stamp) {
  const std::string kind = get_string(msg, "kind", "");
  if (kind != "player" && kind != "clan") return std::string(TEXT_KIND);
  const Value& raw_name = member(msg, "name");
  const std::string name = raw_name.is_string() ? raw_name.get<std::string>() : std::string();
  // Validity is tested first, so that folding and counting only see well-formed UTF-8.
  if (!Utf8::is_valid(name) || fold(name).empty() || Utf8::length(name) > MAX_NAME) return std::string(TEXT_SPELLING);

  // One pass over the reporter's tickets enforces the gap and counts the last 24 hours. The daily
  // limit is applied further down, so a repeated complaint is answered as a duplicate even when
  // the quota is used up.
  std::size_t today = 0;
  for (const auto& [id, ticket] : _pending.items()) {
    if (get_string(ticket, "reporter", "") != reporter) continue;
    const double at = member(ticket, "at").is_number() ? member(ticket, "at").get<double>() : 0.0;
    if (stamp - at < REPORT_GAP) return std::string(TEXT_TOO_SOON);
    if (stamp - at < 86400.0) ++today;
  }

  std::vector<std::string> targets;
  if (kind == "player") {
    for (const auto& [key, account] : accounts) {
      if (UnicodeCase::equal_ignoring_case(account.nick, name)) targets.push_back(key);
    }
  } else if (clans.is_object()) {
    for (const auto& [code, clan] : clans.items()) {
      if (UnicodeCase::equal_ignoring_case(get_string(clan, "name", ""), name)) targets.push_back(code);
    }
  }
  // Names are compared without regard to case, so several accounts or clans can match. A ticket
  // holds one target, hence the refusal.
  if (targets.size() > 1) return std::string(TEXT_AMBIGUOUS);
  if (targets.empty() || targets.front() == reporter) return std::string(TEXT_NO_TARGET);
  const std::string& target = targets.front();
  for (const auto& [id, ticket] : _pending.items()) {
    if (get_string(ticket, "reporter", "") == reporter && get_string(ticket, "target", "") == target &&
        get_string(ticket, "kind", "") == kind) {
      return std::string(TEXT_DUPLICATE);
    }
  }
  if (today >= DAILY_REPORTS) return std::string(TEXT_DAILY);
  if (_pending.size() >= MAX_PENDING) return std::string(TEXT_FULL);
  const std::string id = Crypto::random_hex(TICKET_BYTES);
  // No id, or one already in use, is refused with the same text as a full list, so an existing
  // ticket is not overwritten.
  if (id.empty() || _pending.contains(id)) return std::string(TEXT_FULL);

  const Value& ref = member(msg, "ref");
  Value ticket = make_dict();
  ticket["kind"] = kind;
  ticket["name"] = name;
  ticket["target"] = target;
  ticket["reporter"] = reporter;
  ticket["at"] = stamp;
  // An unusable reference does not refuse the complaint: it is stored as empty, and a long one is
  // cut to MAX_REF.
  ticket["ref"] = ref.is_string() && Utf8::is_valid(ref.get<std::string>())
                      ? Utf8::truncate(ref.get<std::string>(), MAX_REF)
                      : std::string();
  _pending[id] = std::move(ticket);
  return std::string();
}

bool NameReview::prune(double stamp) {
  // Ids are collected first because erasing from _pending would disturb the loop over it.
  std::vector<std::string> old;
  for (const auto& [id, ticket] : _pending.items()) {
    const Value& at = member(ticket, "at");
    // A ticket without a numeric time could never expire, so it is removed as well.
    if (!at.is_number() || at.get<double>() <= stamp - RETENTION) old.push_back(id);
  }
  for (const std::string& id : old) _pending.erase(id);
  return !old.empty();
}

void NameReview::restore(const Value& saved) {
  _pending = make_dict();
  if (!saved.is_object()) return;
  for (const auto& [id, ticket] : saved.items()) {
    // These are the fields the limits, the duplicate check and prune() depend on. Entries that
    // lack one are dropped without a message.
    if (ticket.is_object() && member(ticket, "at").is_number() && member(ticket, "reporter").is_string() &&
        member(ticket, "target").is_string()) {
      _pending[id] = ticket;
    }
  }
}

}  // namespace velkor
