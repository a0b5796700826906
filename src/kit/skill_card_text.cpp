/*
 * Builds a card's two Russian texts: a timing line chosen by the record's trigger, and an effect
 * text taken from one of three sources and then put through one line-break pass. Because that pass
 * runs last and on whichever source was picked, the builders before it can write plain spaces and
 * slashes. The one piece of shared state is the installed hook, which is kept for the life of the
 * process.
 */
#include "kit/skill_card_text.h"

#include <array>

#include "core/text_format.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

constexpr std::string_view NBSP = TextFormat::NO_BREAK_SPACE;
constexpr std::string_view WORD_JOINER = "\u2060";
constexpr std::string_view PER_SECOND = " в сек.";

SkillCardText::MetricsHook& metrics_hook() {
  static SkillCardText::MetricsHook hook;
  return hook;
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// `from` must not be empty, or the loop would never run out of matches. The search resumes behind
// the inserted text, so a replacement is not itself matched again.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The result is a reference, so an index outside the row answers with a static empty string; a
// temporary would dangle.
const std::string& value_at(const GrowthRow& row, int index) {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(row.values.size()) ? row.values[static_cast<size_t>(index)] : none;
}

std::string totalled_rows(const HeadlineMetric& readout) {
  std::string line;
  for (const GrowthRow& row : readout.data.rows) {
    if (row.total) continue;
    std::string label = row.label;
    std::string value = value_at(row, readout.data.index);
    // Moves the unit from the label to the value: "Урон в сек." with "12" becomes "Урон 12/с".
    if (ends_with(label, PER_SECOND)) {
      label.resize(label.size() - PER_SECOND.size());
      value.append("/с");
    }
    if (!line.empty()) line.append(" · ");
    line.append(label).append(" ").append(value);
  }
  return line.append("\n").append(readout.label).append("   ").append(readout.value);
}

}  // namespace

void SkillCardText::set_metrics_hook(MetricsHook hook) { metrics_hook() = std::move(hook); }
SkillCardText::MetricsHook SkillCardText::installed_metrics_hook() { return metrics_hook(); }

std::string SkillCardText::timing(const SkillRecord& record) {
  const std::string& trigger = record.trigger;
  if (trigger == "on_hit") return "При попадании";
  if (trigger == "on_crit") return "При крите";
  if (trigger == "on_damage_taken") return "При получении урона";
  if (trigger == "on_ally_death") return "При гибели призыва";
  if (trigger == "aura") return "Постоянно";
  if (trigger == "mana") return "За 100 маны навыков";
  // Reached only without a trigger name; an unknown name falls through to the last line, and a
  // missing cooldown counts as 0.
  if (trigger.empty() && record.is_active()) {
    return std::string("Раз в ").append(UiKit::fmt_float(record.cooldown.value_or(0.0))).append(" с");
  }
  return "Постоянно";
}

std::string SkillCardText::effect(const SkillRecord& record, const HeadlineMetric& readout) {
  std::string text = record.desc;
  if (!readout.empty()) {
    bool totalled = false;
    for (const GrowthRow& row : readout.data.rows) totalled = totalled || row.total;
    if (totalled) {
      text = totalled_rows(readout);
    } else if (readout.star > 1 && metrics_hook()) {
      text = metrics_hook()(readout);
    }
  }
  return readable_effect(text);
}

std::string SkillCardText::readable_effect(std::string_view source) {
  std::string text(source);
  replace_all(text, "/с", std::string("/").append(WORD_JOINER).append("с"));
  replace_all(text, " HP", std::string(NBSP).append("HP"));
  // "с" counts as a unit only before a space, full stop or comma: "5 с." is bound together, "5
  // секунд" is left as it is.
  for (const std::string_view after : {" ", ".", ","}) {
    replace_all(text, std::string(" с").append(after), std::string(NBSP).append("с").append(after));
  }
  for (const std::string_view word : {"на", "за", "и", "в", "к", "по"}) {
    const std::string from = std::string(" ").append(word).append(" ");
    // The leading space stays plain, so a line may still break before the word; the changed
    // trailing one stops the same place from matching again.
    const std::string to = std::string(" ").append(word).append(NBSP);
    // Found afresh each time: a replacement may make the next short word's leading space.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

}  // namespace velkor
