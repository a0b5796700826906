/*
 * Fits a profile's name to a width by handing PlayerProfile a text-measuring callback, and keeps a
 * label fitted by running the same step at once and on each resize.
 */
#include "kit/profile_label.h"

#include "engine/theme.h"
#include "run/player_profile.h"

namespace velkor {

std::string ProfileLabel::fitted(const Value& row, double width, std::string_view prefix,
                                 std::shared_ptr<const engine::Font> font, int px) {
  if (!font) font = engine::Theme::fallback_font();
  // The callback holds a bare pointer; `font` keeps the object alive until the call ends.
  const engine::Font* measured = font.get();
  const PlayerProfile::Measure measure = [measured, px](std::string_view text) {
    return measured != nullptr ? measured->width(text, px) : 0.0;
  };
  return PlayerProfile::fitted(row, width, measure, prefix);
}

void ProfileLabel::fit_label(engine::Label& label, std::shared_ptr<const Value> row, std::string prefix,
                             bool hover) {
  // A null row becomes an empty dictionary, so the refit can dereference it without a check.
  if (!row) row = std::make_shared<const Value>(make_dict());
  label.set_clip_text(true);
  label.set_ellipsis(true);
  if (hover) label.set_mouse_filter(engine::Control::MouseFilter::pass);
  engine::Label* target = &label;
  auto refit = [target, row, prefix, hover] {
    target->set_text(fitted(*row, target->size().x, prefix, target->theme_font(), target->theme_font_size()));
    if (hover) target->set_tooltip_text(std::string(prefix).append(PlayerProfile::display_name(*row)));
  };
  refit();
  label.resized.connect(label, refit);
}

}  // namespace velkor
