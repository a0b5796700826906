#include "engine/text_layout.h"

#include <algorithm>

#include "core/utf8.h"
#include "engine/font.h"
#include "engine/text_cache.h"

namespace velkor::engine {

namespace {

constexpr char32_t WORD_JOINER = 0x2060;
constexpr std::string_view WORD_JOINER_UTF8 = "\u2060";

bool ends_with_joiner(std::string_view s) { return s.ends_with(WORD_JOINER_UTF8); }
bool starts_with_joiner(std::string_view s) { return s.starts_with(WORD_JOINER_UTF8); }

// Byte offsets of the code point boundaries of `text`, 0 and size() included.
std::vector<size_t> boundaries(std::string_view text) {
  std::vector<size_t> out{0};
  for (size_t at = 0; at < text.size();) {
    at += Utf8::unit_at(text, at).length;
    out.push_back(at);
  }
  return out;
}

// Words of a paragraph with the spaces before each: a break opportunity is a
// run of U+0020 with no word joiner on either side.
struct Piece {
  std::string_view gap;  // the spaces before the word ("" for the first)
  std::string_view word;
};

std::vector<Piece> split_words(std::string_view paragraph) {
  std::vector<Piece> pieces;
  std::string_view gap;
  size_t word_start = 0;
  size_t i = 0;
  while (i < paragraph.size()) {
    if (paragraph[i] != ' ') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < paragraph.size() && paragraph[j] == ' ') ++j;
    const bool joined = ends_with_joiner(paragraph.substr(0, i)) || starts_with_joiner(paragraph.substr(j));
    if (!joined) {
      if (i > word_start) pieces.push_back({gap, paragraph.substr(word_start, i - word_start)});
      gap = paragraph.substr(i, j - i);  // after a word, or leading the paragraph
      word_start = j;
    }
    i = j;
  }
  // Spaces that end the paragraph after a word are dropped.
  if (word_start < paragraph.size() || pieces.empty()) pieces.push_back({gap, paragraph.substr(word_start)});
  return pieces;
}

}  // namespace

void TextLayout::break_word(const Font& font, int size, std::string_view word, double width, std::string& line,
                            std::vector<Line>& out) {
  // `line` is empty here: the word starts a line of its own.
  while (true) {
    const std::vector<size_t> cuts = boundaries(word);
    // What fits stays on the line; so does a single code point wider than the box.
    if (cuts.size() <= 2 || font.width(word, size) <= width) {
      line.assign(word);
      return;
    }
    // The most code points that fit, at least one.
    size_t lo = 1;
    size_t hi = cuts.size() - 2;
    while (lo < hi) {
      const size_t mid = (lo + hi + 1) / 2;
      if (font.width(word.substr(0, cuts[mid]), size) <= width) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    size_t take = lo;
    // Not beside a word joiner, where another cut is possible.
    while (take > 1 && (ends_with_joiner(word.substr(0, cuts[take])) || starts_with_joiner(word.substr(cuts[take])))) {
      --take;
    }
    if (ends_with_joiner(word.substr(0, cuts[take])) || starts_with_joiner(word.substr(cuts[take]))) take = lo;
    const std::string_view head = word.substr(0, cuts[take]);
    out.push_back({std::string(head), font.width(head, size)});
    word.remove_prefix(cuts[take]);
  }
}

void TextLayout::wrap_paragraph(const Font& font, int size, std::string_view paragraph, double width,
                                std::vector<Line>& out) {
  std::string line;
  bool has_content = false;
  std::string candidate;
  for (const Piece& piece : split_words(paragraph)) {
    if (has_content) {
      candidate.assign(line).append(piece.gap).append(piece.word);
      if (width < 0 || font.width(candidate, size) <= width) {
        line.swap(candidate);
        continue;
      }
      out.push_back({line, font.width(line, size)});
      line.clear();
    } else if (!piece.gap.empty()) {
      line.assign(piece.gap);  // leading spaces of the paragraph stay
    }
    candidate.assign(line).append(piece.word);
    if (width < 0 || font.width(candidate, size) <= width) {
      line.swap(candidate);
    } else {
      line.clear();  // leading spaces give way to the word
      break_word(font, size, piece.word, width, line, out);
    }
    has_content = true;
  }
  out.push_back({line, font.width(line, size)});
}

TextLayout::Result TextLayout::layout(const Font& font, int size, std::string_view text, const Options& options) {
  Result result;
  const double wrap_width = options.wrap ? options.width : -1.0;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
    wrap_paragraph(font, size, paragraph, wrap_width, result.lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (options.max_lines > 0 && static_cast<int>(result.lines.size()) > options.max_lines) {
    result.lines.resize(static_cast<size_t>(options.max_lines));
    Line& last = result.lines.back();
    // The "…" says that more followed, even when the last line had room.
    last.text = ellipsize(font, size, last.text + std::string(ELLIPSIS), options.width);
    last.width = font.width(last.text, size);
    result.cut = true;
  }
  if (options.ellipsis && options.width >= 0) {
    for (Line& line : result.lines) {
      if (line.width <= options.width) continue;
      line.text = ellipsize(font, size, line.text, options.width);
      line.width = font.width(line.text, size);
      result.cut = true;
    }
  }
  for (const Line& line : result.lines) result.width = std::max(result.width, line.width);
  result.height = content_height(font, size, static_cast<int>(result.lines.size()), options.line_spacing);
  return result;
}

std::string TextLayout::ellipsize(const Font& font, int size, std::string_view text, double width) {
  if (width < 0 || font.width(text, size) <= width) return std::string(text);
  // A text that already ends in "…" is cut before it.
  if (text.ends_with(ELLIPSIS)) text.remove_suffix(ELLIPSIS.size());
  const std::vector<size_t> cuts = boundaries(text);
  std::string candidate;
  for (size_t k = cuts.size() - 1; k-- > 0;) {
    std::string_view head = text.substr(0, cuts[k]);
    while (head.ends_with(' ')) head.remove_suffix(1);
    if (ends_with_joiner(head)) continue;
    candidate.assign(head).append(ELLIPSIS);
    if (!head.empty() && font.width(candidate, size) <= width) return candidate;
  }
  return std::string(ELLIPSIS);
}

int TextLayout::line_count(const Font& font, int size, std::string_view text, double width) {
  return TextCache::shared().line_count(font, text, size, width, [&] {
    Options options;
    options.width = width;
    return static_cast<int>(layout(font, size, text, options).lines.size());
  });
}

double TextLayout::height_at(const Font& font, int size, std::string_view text, double width, double line_spacing) {
  return content_height(font, size, line_count(font, size, text, width), line_spacing);
}

double TextLayout::content_height(const Font& font, int size, int lines, double line_spacing) {
  if (lines <= 0) return 0.0;
  const FontMetrics m = font.metrics(size);
  return m.ascent + m.descent + (lines - 1) * (m.line_skip + line_spacing);
}

double TextLayout::first_baseline(const Font& font, int size, int lines, double box_height, VAlign align,
                                  double line_spacing) {
  const double ascent = font.metrics(size).ascent;
  const double spare = box_height - content_height(font, size, std::max(lines, 1), line_spacing);
  switch (align) {
    case VAlign::top: return ascent;
    case VAlign::center: return ascent + spare * 0.5;
    case VAlign::bottom: return ascent + spare;
  }
  return ascent;
}

int TextLayout::fit_size(const Font& font, std::string_view text, int start, int floor, double width) {
  return largest_fitting(start, floor, [&](int size) { return font.width(text, size) <= width; });
}

int TextLayout::fit_size_in_box(const Font& font, std::string_view text, int start, int floor, Vec2 box,
                                double line_spacing) {
  return largest_fitting(start, floor, [&](int size) {
    // A word that fits only broken apart does not fit.
    return height_at(font, size, text, box.x, line_spacing) <= box.y && widest_word(font, size, text) <= box.x;
  });
}

double TextLayout::widest_word(const Font& font, int size, std::string_view text) {
  double widest = 0.0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    for (const Piece& piece : split_words(text.substr(start, end - start))) {
      widest = std::max(widest, font.width(piece.word, size));
    }
    start = end + 1;
  }
  return widest;
}

}  // namespace velkor::engine
