// The opening marks of team play: what an ally announced, the school
// badge, the allies' strip and the combo-link markers of the sheet.

#include <cmath>
#include <memory>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/hero_icon.h"
#include "kit/kit_resources.h"
#include "kit/ui_kit.h"
#include "run/player_profile.h"
#include "shop/first_move.h"
#include "shop/link_hint.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

// A missing "disconnected" flag counts as still connected. The result both silences the ally's
// school and dims the portrait.
bool gone(const Participant& seat) { return seat.eliminated || get_bool(seat.extra, "disconnected", false); }

bool direct(const Participant& seat) { return get_bool(seat.extra, "opening_direct", false); }

// The urgency arrow of a direct strike, loaded once.
std::shared_ptr<const engine::Texture> arrow() {
  // The static is filled on the first call and kept for the whole run. A failed load is kept too,
  // as a null pointer, and isn't tried again.
  static const std::shared_ptr<const engine::Texture> picture = [] {
    engine::Image image = KitResources::tree().load_image(FirstMove::ARROW);
    return image.is_empty() ? std::shared_ptr<const engine::Texture>() : engine::Texture::create(std::move(image));
  }();
  return picture;
}

// Walks the tree depth first and appends each hint before those nested under it. The pointers
// don't own anything and hold only while the tree keeps its nodes.
void links_under(engine::Node& node, std::vector<LinkHint*>& out) {
  for (int i = 0; i < node.child_count(); ++i) {
    engine::Node* child = node.child(i);
    if (auto* hint = dynamic_cast<LinkHint*>(child)) out.push_back(hint);
    links_under(*child, out);
  }
}

}  // namespace

// A player without "team" has no mates, so solo play gives an empty list. The fallbacks -1 and -2
// differ so that two unreadable team values could never match. The pointers refer into `players`
// and must be used before that vector changes.
std::vector<const Participant*> FirstMove::mates(const Participant& player, const std::vector<TournamentSeat>& players) {
  std::vector<const Participant*> found;
  if (!has_member(player.extra, "team")) return found;
  const int64_t team = get_int(player.extra, "team", -1);
  for (const Participant& seat : players) {
    if (seat.id != player.id && has_member(seat.extra, "team") && get_int(seat.extra, "team", -2) == team) {
      found.push_back(&seat);
    }
  }
  return found;
}

// An empty string means there is nothing to show, and callers test for it instead of checking the
// seat again. Allies who are gone or flagged "technical" get it even if they announced a school.
std::string FirstMove::school_for(const Participant& ally) {
  if (gone(ally) || get_bool(ally.extra, "technical", false)) return "";
  // The server's text is checked against the catalogue before anything is looked up by it.
  const std::string school = get_string(ally.extra, "opening_school", "");
  return GameDatabase::has_school(school) ? school : "";
}

Control* FirstMove::badge(Control& parent, std::string_view school, Vec2 point, double size) {
  auto disc = std::make_unique<engine::Panel>("OpeningSchool");
  const Color light = UiKit::school_light_tint(school, UiKit::WHITE);
  // Half the size as corner radius turns the square panel into a disc: 38 gives 19, 32 gives 16.
  disc->set_style_box_override("panel", UiKit::style(BADGE_FILL, light, static_cast<int>(std::floor(size / 2.0)), 2, 0));
  disc->set_mouse_filter(Control::MouseFilter::ignore);
  disc->set_position(point);
  disc->set_size({size, size});
  disc->set_custom_minimum_size({size, size});
  auto icon = std::make_unique<engine::TextureRect>(AssetLoader::school_icon(school), "Icon");
  icon->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  icon->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  icon->set_mouse_filter(Control::MouseFilter::ignore);
  icon->set_position({3.0, 3.0});
  // The icon sits 3 in from every edge, so a 38 disc holds a 32 icon and clears the 2-wide border.
  icon->set_size({size - 6.0, size - 6.0});
  disc->add_child(std::move(icon));
  return parent.add_child(std::move(disc));
}

// Rebuilds the strip from scratch on each call. Every mate gets a cell, but only those with a
// school add a note, and in compact mode the notes decide whether the strip is visible at all.
void FirstMove::allies(Control& strip, const Participant& player, const std::vector<TournamentSeat>& players,
                       bool compact) {
  UiKit::clear_children(strip);
  const double portrait = compact ? 51.0 : 64.0;
  const double badge_size = compact ? 32.0 : 38.0;
  // Compact cells are 51 + 14 = 65 wide, which leaves 7 on each side of the portrait; full cells
  // are 96 wide and leave 16.
  const double pitch = compact ? portrait + 14.0 : 96.0;
  std::vector<std::string> notes;
  double x = 0.0;
  for (const Participant* mate : mates(player, players)) {
    auto entry = std::make_unique<Control>("Ally");
    entry->set_mouse_filter(Control::MouseFilter::ignore);
    entry->set_position({x, 0.0});
    entry->set_size({pitch, compact ? portrait + 6.0 : portrait + 36.0});
    entry->set_custom_minimum_size(entry->size());
    Control* cell = strip.add_child(std::move(entry));
    const double left = (pitch - portrait) / 2.0;
    auto icon = std::make_unique<HeroIcon>();
    icon->configure(mate->hero_id, portrait);
    if (gone(*mate)) icon->set_modulate(Color(1, 1, 1, 0.4f));
    TavernPages::at(*cell, std::move(icon), left, 0, portrait, portrait);
    const std::string school = school_for(*mate);
    if (!school.empty()) {
      // The badge hangs 8 past the portrait's right edge and 6 below it. In compact mode it starts
      // at 51 - 32 + 6 = 25 and ends at 57, exactly the cell's height; in full mode it ends at 70,
      // where the school's name begins.
      badge(*cell, school, {left + portrait - badge_size + 8.0, portrait - badge_size + 6.0}, badge_size);
      if (direct(*mate)) {
        auto mark = std::make_unique<engine::TextureRect>(arrow(), "DirectStrike");
        mark->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
        mark->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
        // The arrow takes the lower left corner, opposite the badge, so the two don't overlap.
        TavernPages::at(*cell, std::move(mark), left - 8.0, portrait - 26.0, 28, 28);
      }
      notes.push_back(PlayerProfile::display_name(*mate) + "  ·  " + GameDatabase::school_name(school) +
                      (direct(*mate) ? "  ·  Прямой удар" : ""));
    }
    if (!compact) {
      TavernPages::word(*cell, school.empty() ? std::string("—") : GameDatabase::school_name(school), 0,
                        portrait + 6.0, pitch, 28, 17, TavernPages::Ink, TavernPages::C);
    }
    x += pitch;
  }
  std::string joined;
  // The separator goes in front of each note except the first, so none trails at the end.
  for (const std::string& note : notes) joined += (joined.empty() ? "" : "   ·   ") + note;
  strip.set_accessible_name("Первый ход союзников. " + joined);
  // The full strip is done here and stays visible even without notes; hiding and the parent's
  // changes belong to compact mode.
  if (!compact) return;
  const bool shown = !notes.empty();
  strip.set_visible(shown);
  auto* parent = dynamic_cast<Control*>(strip.parent());
  if (parent == nullptr) return;
  // A button that holds the strip shows either the allies or its own text. Both text and tooltip
  // are set each time, so the button returns to its plain look once no ally has a school.
  if (auto* button = dynamic_cast<engine::Button*>(parent)) {
    button->set_text(shown ? "" : "Участники   ›");
    button->set_tooltip_text(shown ? strip.accessible_name() : "");
  }
  if (auto* caption = dynamic_cast<Control*>(parent->find_child("OpeningCaption", false))) caption->set_visible(shown);
}

void FirstMove::refresh_links(Control& strip, const Participant& player, const std::vector<TournamentSeat>& players) {
  // The climb ends at the node named "FirstMovePage", or at the topmost ancestor if no node has
  // that name; the hints and the detail label are then searched from there.
  engine::Node* sheet = &strip;
  while (sheet->parent() != nullptr && sheet->name() != "FirstMovePage") sheet = sheet->parent();
  std::vector<LinkHint*> hints;
  links_under(*sheet, hints);
  const std::vector<const Participant*> team = mates(player, players);
  bool linked = false;
  for (LinkHint* hint : hints) {
    std::string other;
    std::string who;
    for (const Participant* mate : team) {
      const std::string school = school_for(*mate);
      // A mate counts for this hint only with a school, a direct strike and a named combo between
      // the two schools.
      if (school.empty() || !direct(*mate) || TeamSim::combo_name(hint->school(), school).empty()) continue;
      other = school;
      who += (who.empty() ? "" : ", ") + PlayerProfile::display_name(*mate);
    }
    // Hints without a match are refreshed too, with empty strings. partner() is read afterwards,
    // so `linked` reflects the new state.
    hint->refresh(other, who);
    linked = linked || !hint->partner().empty();
  }
  if (auto* detail = dynamic_cast<engine::Label*>(sheet->find_child("OpeningDetail"))) {
    // The usual text is kept in the label's "base_text" meta, because the link text overwrites it
    // and it must come back when the link ends.
    detail->set_text(linked ? "Пунктир отмечает связку. Нужно попасть с союзником по одному герою за " +
                                  UiKit::fmt_float(TeamSim::LINK_WINDOW, 1) + " с."
                            : as_string(detail->get_meta("base_text"), ""));
  }
}

}  // namespace velkor
