/*
 * Builds the SVG as one growing string: the frame, two dashed height rules, the joint marks, then
 * a closed path for each usable contour. Contours and joints are already in the units of the
 * viewBox, so nothing is scaled. Later elements cover earlier ones, which puts the pieces above
 * the marks. The overload without a performer makes one and lends it to the other for the length
 * of the call.
 */
#include "arena/figure_guide.h"

#include <cstdio>

#include "arena/figure_performers.h"
#include "arena/hero_rig.h"

namespace velkor {

namespace {

// Fixed notation keeps exponents out of the coordinates: 7.5 is written as 7.50.
std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Looks at each input character once, so the ampersand of an inserted entity is not escaped again:
// a<b becomes a&lt;b.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// The name and colour are written as they are, so they must be plain text without markup
// characters, like the literals passed below.
void mark(std::string& svg, std::string_view name, double x, double y, std::string_view colour) {
  svg.append("  <circle id=\"").append(name).append("\" cx=\"").append(number(x)).append("\" cy=\"");
  svg.append(number(y)).append("\" r=\"3.5\" fill=\"none\" stroke=\"").append(colour).append("\"/>\n");
  svg.append("  <text x=\"").append(number(x + 5)).append("\" y=\"").append(number(y - 4));
  svg.append("\" font-size=\"7\" fill=\"").append(colour).append("\">").append(name).append("</text>\n");
}

void rule(std::string& svg, std::string_view name, double y, std::string_view colour) {
  svg.append("  <line id=\"").append(name).append("\" x1=\"0\" y1=\"").append(number(y));
  svg.append("\" x2=\"300\" y2=\"").append(number(y)).append("\" stroke=\"").append(colour);
  svg.append("\" stroke-dasharray=\"4 3\" stroke-width=\"0.6\"/>\n");
}

// Only the first character decides the role, and an empty name is styled as a cut piece.
std::string_view style_of(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') return "fill=\"#4aa8ff\" fill-opacity=\"0.18\" stroke=\"#4aa8ff\" stroke-dasharray=\"3 2\"";
  if (!piece.empty() && piece.front() == '-') return "fill=\"#888888\" fill-opacity=\"0.25\" stroke=\"#666666\"";
  return "fill=\"#ff9a40\" fill-opacity=\"0.15\" stroke=\"#ff7a10\"";
}

}  // namespace

std::string FigureGuide::svg(std::string_view hero) {
  const auto performer = FigurePerformers::make(hero);
  return svg(hero, performer.get());
}

std::string FigureGuide::svg(std::string_view hero, const FigurePerformer* performer) {
  const HeroRig::MarkRow& m = HeroRig::MARKS.row(hero);
  const double belt = HeroRig::belt(hero);
  // The chest height is derived from the head mark: a head at y 80 puts the rule at 142.
  const double chest = m[HeroRig::HEAD_Y] + 62.0;
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\" viewBox=\"0 0 300 300\">\n";
  svg.append("  <title>").append(escaped(hero)).append("</title>\n");
  svg += "  <rect width=\"300\" height=\"300\" fill=\"none\" stroke=\"#999999\" stroke-width=\"0.8\"/>\n";
  rule(svg, "belt", belt, "#c040c0");
  rule(svg, "chest", chest, "#40a040");
  mark(svg, "head", m[HeroRig::HEAD_X], m[HeroRig::HEAD_Y], "#e03030");
  mark(svg, "back_wrist", m[HeroRig::BACK_WRIST_X], m[HeroRig::BACK_WRIST_Y], "#3070e0");
  mark(svg, "front_wrist", m[HeroRig::FRONT_WRIST_X], m[HeroRig::FRONT_WRIST_Y], "#3070e0");
  mark(svg, "back_sole", m[HeroRig::BACK_SOLE_X], m[HeroRig::BACK_SOLE_Y], "#208080");
  mark(svg, "front_sole", m[HeroRig::FRONT_SOLE_X], m[HeroRig::FRONT_SOLE_Y], "#208080");
  mark(svg, "prop", m[HeroRig::PROP_X], m[HeroRig::PROP_Y], "#d08000");
  if (performer) {
    for (const auto& [name, contour] : performer->parts(hero)) {
      // Fewer than six numbers are fewer than three points, which enclose no area.
      if (contour.size() < 6) continue;
      std::string d;
      // Numbers are read in x, y pairs, and the bound leaves out an odd one at the end. The list
      // 10, 20, 30, 20, 30, 40 becomes M10.00,20.00 L30.00,20.00 L30.00,40.00, and the Z added
      // below closes it.
      for (size_t i = 0; i + 1 < contour.size(); i += 2) {
        d.append(i == 0 ? "M" : " L").append(number(contour[i])).append(",").append(number(contour[i + 1]));
      }
      svg.append("  <path id=\"").append(escaped(name)).append("\" d=\"").append(d).append(" Z\" ");
      svg.append(style_of(name)).append(" stroke-width=\"0.8\"/>\n");
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace velkor
