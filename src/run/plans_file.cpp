/*
 * Keeps the player's plan, the hints switch and the unlock counts in a settings file. The readers
 * work on settings already loaded and replace missing or unknown values with defaults. The savers
 * go through rewrite, which loads the file again, sets only their own keys and saves it.
 */
#include "run/plans_file.h"

#include <algorithm>

#include "base/data_folder.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

constexpr std::string_view PLAN = "plan";
constexpr std::string_view GUIDE = "guide";
constexpr std::string_view UNLOCKED = "unlocked";

bool known_combo(const std::string& id) {
  const std::vector<std::string> combos = GameDatabase::recipe_ids();
  return std::find(combos.begin(), combos.end(), id) != combos.end();
}

// Reloads the file, lets `change` set its keys and saves the result. A file
// that cannot be read is kept aside as `.bad` by the save.
template <typename Change>
Error rewrite(const std::filesystem::path& file, Change change) {
  // Starts from the file rather than a caller's settings, so older values held in memory do not
  // overwrite other keys on disk.
  SettingsFile fresh;
  (void)fresh.load(file);
  change(fresh);
  return fresh.save(file);
}

}  // namespace

std::filesystem::path PlansFile::path() { return DataFolder::file(FILE_NAME); }

SettingsFile PlansFile::read(const std::filesystem::path& file) {
  SettingsFile prefs;
  (void)prefs.load(file);
  return prefs;
}

// Filters while reading: an unknown target is left empty, and unknown or repeated cards are
// skipped.
PlansFile::Plan PlansFile::plan(const SettingsFile& prefs) {
  Plan plan;
  const std::string target = as_string(prefs.get(PLAN, "target", ""), "");
  if (known_combo(target)) plan.target = target;
  const Value cards = prefs.get(PLAN, "cards", make_array());
  if (!cards.is_array()) return plan;
  for (const Value& stored : cards) {
    // Counts accepted cards, so skipped ones take up no room in the plan.
    if (plan.cards.size() >= PLAN_LIMIT) break;
    const std::string card = as_string(stored, "");
    if (!GameDatabase::has_skill(card)) continue;
    if (std::find(plan.cards.begin(), plan.cards.end(), card) != plan.cards.end()) continue;
    plan.cards.push_back(card);
  }
  return plan;
}

bool PlansFile::hints(const SettingsFile& prefs) {
  return as_bool(prefs.get(GUIDE, "hints", true), true);
}

// Nothing stored gives no value, which callers can tell from a stored 0.
std::optional<int> PlansFile::unlocked(const SettingsFile& prefs, std::string_view combo) {
  const std::optional<int64_t> times = to_int(prefs.get(UNLOCKED, combo));
  if (!times) return std::nullopt;
  return static_cast<int>(*times);
}

Error PlansFile::save_plan(const Plan& plan, const std::filesystem::path& file, SettingsFile* prefs) {
  Value cards = make_array();
  for (const std::string& card : plan.cards) cards.push_back(card);
  // One closure serves both the caller's settings and the file, so the two receive the same keys.
  const auto store = [&](SettingsFile& settings) {
    (void)settings.set(PLAN, "cards", cards);
    (void)settings.set(PLAN, "target", plan.target);
  };
  // The settings in memory change first, so they hold the new plan even when saving the file
  // fails.
  if (prefs != nullptr) store(*prefs);
  return rewrite(file, store);
}

// Works like save_plan: memory first when given, then the file, whose error is returned.
Error PlansFile::save_hints(bool on, const std::filesystem::path& file, SettingsFile* prefs) {
  const auto store = [on](SettingsFile& settings) { (void)settings.set(GUIDE, "hints", on); };
  if (prefs != nullptr) store(*prefs);
  return rewrite(file, store);
}

Error PlansFile::save_unlocked(std::string_view combo, int times, const std::filesystem::path& file) {
  // The combo becomes a key name here, so a bad one is refused before the file is touched; the
  // result of set is discarded and could not report it.
  if (!SettingsFile::valid_name(combo)) return Error::invalid_data;
  return rewrite(file, [&](SettingsFile& settings) { (void)settings.set(UNLOCKED, combo, times); });
}

}  // namespace velkor
