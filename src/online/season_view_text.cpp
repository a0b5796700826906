/*
 * Shapes text for labels: rich() and label() both start from cut(), so they share one length rule,
 * while cell() shows its text uncut and number() fills a pattern.
 */
#include "online/season_view_text.h"

#include <cstdio>

#include "core/utf8.h"
#include "engine/label.h"
#include "engine/rich_label.h"
#include "kit/ui_kit.h"

namespace velkor {

std::string SeasonViewText::cut(std::string_view text, std::size_t limit) {
  if (Utf8::length(text) <= limit) return std::string(text);
  // Without this exit, `limit - 1` on the unsigned zero would wrap to a huge length. A limit of 1
  // leaves the ellipsis alone.
  if (limit == 0) return std::string();
  std::string out = Utf8::truncate(text, limit - 1);
  out.append(ELLIPSIS);
  return out;
}

std::string SeasonViewText::rich(std::string_view text, std::size_t limit) {
  // Cutting comes before escaping, so markup added by the escape neither counts towards the limit
  // nor gets split.
  return engine::RichLabel::escape(cut(text, limit));
}

std::unique_ptr<engine::Label> SeasonViewText::label(std::string_view text, std::size_t limit, int size,
                                                     engine::Color color) {
  const std::string shown = cut(text, limit);
  auto made = UiKit::label(shown, size, color);
  if (shown != text) {
    made->set_tooltip_text(std::string(text));
    made->set_mouse_filter(engine::Control::MouseFilter::pass);
  }
  return made;
}

std::unique_ptr<engine::Label> SeasonViewText::cell(std::string_view text, double width, engine::Color color,
                                                    int size) {
  auto label = UiKit::label(text, size, color);
  label->set_custom_minimum_size(engine::Vec2(width, 0));
  return label;
}

std::string SeasonViewText::number(std::string_view pattern, long long value) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, std::string(pattern).c_str(), value);
  return buffer;
}

}  // namespace velkor
