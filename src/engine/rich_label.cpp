/*
 * Turns markup into styled runs, then lays these out as lines of pieces to draw. parse() walks the
 * markup once with a stack of open tags. lay_out() keeps the parsed runs until set_text() brings
 * different markup, but builds the lines anew on every call. lines(), and through it line_count(),
 * content_height() and draw(), calls it, so what a reference from lines() shows is replaced by the
 * next such call.
 */
#include "engine/rich_label.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/utf8.h"
#include "engine/canvas.h"
#include "engine/font.h"

namespace velkor::engine {

namespace {

constexpr std::string_view RICH_TYPES[] = {"RichLabel"};
constexpr char32_t WORD_JOINER = 0x2060;

// The style in force, and the tag that set it (for closing).
struct Open {
  std::string_view tag;
  // The style from before the tag was opened, which closing the tag puts back.
  RichLabel::Run style;
};

std::optional<Color> parse_color(std::string_view value) {
  if (value.size() != 7 || value.front() != '#') return std::nullopt;
  return Color::from_html(value);
}

std::optional<int> parse_size(std::string_view value) {
  int size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // from_chars stops at the first character that is no digit, so the end check is what refuses
  // "12px"; a number too big for int comes back as an error.
  if (error != std::errc() || end != value.data() + value.size() || size < Font::MIN_SIZE ||
      size > Font::MAX_SIZE) {
    return std::nullopt;
  }
  return size;
}

// Splits a run's text into words and single spaces; a space beside a word
// joiner belongs to the word (no break there).
std::vector<std::pair<std::string, bool>> split_words(std::string_view text) {
  std::vector<std::pair<std::string, bool>> out;  // text, is a breaking space
  const std::u32string chars = Utf8::decode(text);
  std::u32string word;
  for (size_t i = 0; i < chars.size(); ++i) {
    // The joiner itself stays in the word's text. Each breaking space is a token of its own, so
    // "a" and "b" with two spaces between them give four tokens.
    const bool joined =
        (i > 0 && chars[i - 1] == WORD_JOINER) || (i + 1 < chars.size() && chars[i + 1] == WORD_JOINER);
    if (chars[i] == U' ' && !joined) {
      if (!word.empty()) out.emplace_back(Utf8::encode(word), false);
      word.clear();
      out.emplace_back(" ", true);
    } else {
      word.push_back(chars[i]);
    }
  }
  if (!word.empty()) out.emplace_back(Utf8::encode(word), false);
  return out;
}

}  // namespace

// ---- markup

std::vector<RichLabel::Run> RichLabel::parse(std::string_view markup) {
  std::vector<Run> runs;
  std::vector<Open> stack;
  Run style;
  std::string text;
  const auto flush = [&] {
    if (text.empty()) return;
    Run run = style;
    run.text = std::move(text);
    text.clear();
    // Styles are compared with the texts made equal, so "[b]a[/b][b]b[/b]" gives one bold run
    // "ab". A line break is not merged into, as its run carries no text.
    if (!runs.empty() && !runs.back().line_break) {
      Run probe = runs.back();
      probe.text = run.text;
      if (probe == run) {  // same style: one run
        runs.back().text += run.text;
        return;
      }
    }
    runs.push_back(std::move(run));
  };
  const auto open = [&](std::string_view tag, const Run& next) {
    // The text so far belongs to the old style, so it must become a run before the style changes.
    flush();
    stack.push_back({tag, style});
    style = next;
    style.text.clear();
  };
  size_t i = 0;
  while (i < markup.size()) {
    const char c = markup[i];
    if (c == '\n') {
      flush();
      Run brk = style;
      brk.text.clear();
      brk.line_break = true;
      runs.push_back(brk);
      ++i;
      continue;
    }
    // A tag must close on its own line: the search also stops at "\n", and a "[" that meets one
    // first, or finds no "]", is plain text.
    const size_t close = c == '[' ? markup.find_first_of("]\n", i + 1) : std::string_view::npos;
    if (close == std::string_view::npos || markup[close] != ']') {
      text.push_back(c);
      ++i;
      continue;
    }
    const std::string_view tag = markup.substr(i + 1, close - i - 1);
    const std::string_view name = tag.substr(0, tag.find('='));
    const std::string_view value =
        tag.find('=') == std::string_view::npos ? "" : tag.substr(tag.find('=') + 1);
    bool taken = true;
    Run next = style;
    // No flush here: the style does not change, so the bracket joins the text around it in one
    // run.
    if (tag == "lb") {
      text.push_back('[');
    } else if (tag == "b") {
      next.bold = true;
      open("b", next);
    } else if (tag == "center") {
      next.centered = true;
      open("center", next);
    } else if (name == "color" && parse_color(value)) {
      next.color = parse_color(value);
      open("color", next);
    } else if (name == "font_size" && parse_size(value)) {
      next.font_size = *parse_size(value);
      open("font_size", next);
    } else if (tag.starts_with('/')) {
      const std::string_view closing = tag.substr(1);
      // Searched from the innermost tag outwards. In "[b]x[color=#ff0000]y[/b]z" the "[/b]" also
      // drops the colour, so z is plain and a later "[/color]" would stay as text.
      const auto it =
          std::find_if(stack.rbegin(), stack.rend(), [&](const Open& o) { return o.tag == closing; });
      taken = it != stack.rend();
      if (taken) {
        flush();
        // Closing a tag closes the ones opened inside it too.
        style = it->style;
        // std::next(it).base() is the forward iterator to the matched entry itself, so that entry
        // goes along with those above it.
        stack.erase(std::next(it).base(), stack.end());
      }
    } else {
      taken = false;
    }
    // Only the "[" becomes text and the scan goes on right behind it, so a tag further in still
    // counts: "[x[b]" shows "[x" and then turns bold.
    if (!taken) {
      text.push_back(c);
      ++i;
      continue;
    }
    i = close + 1;
  }
  flush();
  return runs;
}

std::string RichLabel::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A "]" with no "[" before it is plain text to parse(), so this is the only character to
    // replace: "[b]" becomes "[lb]b]", which shows as "[b]".
    if (c == '[') {
      out += "[lb]";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string RichLabel::plain_text(std::string_view markup) {
  std::string out;
  for (const Run& run : parse(markup)) out += run.line_break ? std::string("\n") : run.text;
  return out;
}

// ---- the label

RichLabel::RichLabel(std::string markup, std::string name)
    : Control(std::move(name)), _markup(std::move(markup)) {
  set_mouse_filter(MouseFilter::ignore);
}

std::span<const std::string_view> RichLabel::theme_types() const {
  return RICH_TYPES;
}

void RichLabel::set_text(std::string markup) {
  // Equal markup keeps the parsed runs and asks for no redraw, so setting the same text every
  // frame is cheap.
  if (_markup == markup) return;
  _markup = std::move(markup);
  _parsed = false;
  request_redraw();
}

const std::vector<RichLabel::Line>& RichLabel::lines() const {
  lay_out();
  return _lines;
}

double RichLabel::content_height() const {
  const std::vector<Line>& all = lines();
  if (all.empty()) return 0.0;
  const std::shared_ptr<const Font> font = theme_font();
  // The last line counts by ascent plus descent rather than its line skip, so no spacing is added
  // below it. If it is empty, the default size stands in.
  double tallest = 0.0;
  for (const Piece& p : all.back().pieces) {
    const FontMetrics m = font->metrics(p.size);
    tallest = std::max(tallest, m.ascent + m.descent);
  }
  if (tallest == 0.0 && font) {
    const FontMetrics m = font->metrics(theme_font_size());
    tallest = m.ascent + m.descent;
  }
  return all.back().top + tallest;
}

void RichLabel::lay_out() const {
  if (!_parsed) {
    _runs = parse(_markup);
    _parsed = true;
  }
  // Cheap enough to do whenever asked, and themes and overrides may have
  // changed since the last time.
  _lines.clear();
  const std::shared_ptr<const Font> regular = theme_font("font");
  const std::shared_ptr<const Font> bold = bold_font();
  // With no regular font there is nothing to measure with, and the label has no lines at all.
  if (!regular) return;
  const int default_size = theme_font_size();
  const Color default_color = theme_color("default_color");
  const double spacing = theme_constant("line_spacing");
  const double width = size().x;
  // With no width, lines end only at "\n", and centring is off too.
  const bool wrap = width > 0.0;

  Line line;
  double x = 0.0;
  const auto font_of = [&](const Run& run) -> const Font& { return run.bold && bold ? *bold : *regular; };
  const auto add = [&](const Run& run, std::string text, double w) {
    const int size = run.font_size > 0 ? run.font_size : default_size;
    const Color color = run.color.value_or(default_color);
    // The first piece decides for the whole line, so a "[center]" opened in mid-line takes effect
    // from the next line.
    if (line.pieces.empty()) line.centered = run.centered;
    if (!line.pieces.empty()) {
      Piece& last = line.pieces.back();
      // Neighbours that look alike grow into one piece, so a line in a single style is drawn with
      // one call.
      if (last.size == size && last.bold == run.bold && last.color == color) {
        last.text += text;
        last.width += w;
        x += w;
        return;
      }
    }
    line.pieces.push_back(Piece{std::move(text), Vec2(x, 0.0), w, size, run.bold, color});
    x += w;
  };
  const auto finish = [&] {
    // Spaces at the end of a line take no room.
    while (!line.pieces.empty()) {
      Piece& last = line.pieces.back();
      while (last.text.ends_with(' ')) last.text.pop_back();
      // A piece left empty is dropped and the one before it trimmed in turn, as trailing spaces
      // may spread over several styles.
      if (!last.text.empty()) break;
      line.pieces.pop_back();
    }
    line.width = 0.0;
    for (Piece& p : line.pieces) {
      const Font& f = p.bold && bold ? *bold : *regular;
      // Measured again because trimming and joining changed the text, and a joined string need not
      // be as wide as its parts together.
      p.width = f.width(p.text, p.size);
      p.pen.x = line.width;
      line.width += p.width;
    }
    _lines.push_back(std::move(line));
    line = Line();
    x = 0.0;
  };

  for (const Run& run : _runs) {
    if (run.line_break) {
      finish();
      continue;
    }
    const Font& font = font_of(run);
    const int size = run.font_size > 0 ? run.font_size : default_size;
    for (auto& [token, is_space] : split_words(run.text)) {
      const double w = font.width(token, size);
      if (is_space) {
        // Spaces at the start of a line are dropped, so a wrapped line begins with its word.
        if (!line.pieces.empty()) add(run, std::move(token), w);
        continue;
      }
      // At width 100 with x at 60, a word 50 wide moves to the next line. The x > 0 test keeps an
      // overlong word at the start of a line from leaving an empty line above it.
      if (wrap && x > 0.0 && x + w > width) finish();
      if (!wrap || w <= width) {
        add(run, std::move(token), w);
        continue;
      }
      // A word longer than the line: as many code points as fit, line by line.
      const std::u32string chars = Utf8::decode(token);
      std::u32string part;
      for (char32_t ch : chars) {
        std::u32string longer = part + ch;
        // Here x is 0, since an overlong word has just wrapped if anything stood before it. The
        // empty check gives each line at least one code point, even one wider than the label.
        if (!part.empty() && x + font.width(Utf8::encode(longer), size) > width) {
          add(run, Utf8::encode(part), font.width(Utf8::encode(part), size));
          finish();
          longer = std::u32string(1, ch);
        }
        part = std::move(longer);
      }
      // The rest stays on the open line, so the next words can follow it.
      if (!part.empty()) add(run, Utf8::encode(part), font.width(Utf8::encode(part), size));
    }
  }
  // Empty text still gives one empty line, and a final "\n" adds one: "a\n" makes two lines.
  if (!line.pieces.empty() || _lines.empty() || (!_runs.empty() && _runs.back().line_break)) finish();

  double top = 0.0;
  for (Line& l : _lines) {
    double ascent = 0.0;
    double skip = 0.0;
    for (const Piece& p : l.pieces) {
      const FontMetrics m = (p.bold && bold ? *bold : *regular).metrics(p.size);
      // The tallest ascent sets the baseline, so pieces of different sizes on a line stand on the
      // same one.
      ascent = std::max(ascent, m.ascent);
      skip = std::max(skip, m.line_skip);
    }
    if (l.pieces.empty()) {
      const FontMetrics m = regular->metrics(default_size);
      ascent = m.ascent;
      skip = m.line_skip;
    }
    const double shift = l.centered && wrap ? std::floor((width - l.width) / 2.0) : 0.0;
    l.top = top;
    l.baseline = top + ascent;
    for (Piece& p : l.pieces) p.pen = Vec2(p.pen.x + shift, l.baseline);
    top += skip + spacing;
  }
}

std::shared_ptr<const Font> RichLabel::bold_font() const {
  if (std::shared_ptr<const Font> named = theme_named_font("bold_font")) return named;
  return Theme::fallback_bold_font();
}

void RichLabel::draw(Canvas& canvas) {
  const std::shared_ptr<const Font> regular = theme_font("font");
  const std::shared_ptr<const Font> bold = bold_font();
  for (const Line& line : lines()) {
    for (const Piece& p : line.pieces) {
      // The same choice of face as in lay_out(); a different one here would not fit the measured
      // widths and pen positions.
      canvas.draw_text(p.bold && bold ? bold : regular, p.pen, p.text, p.size, p.color);
    }
  }
}

}  // namespace velkor::engine
