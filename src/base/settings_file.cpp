/*
 * Holds sections of key-value pairs in insertion order and turns them into text and back. set()
 * and parse() admit only names and values that to_text() can write and parse() can read again, so
 * whatever is stored survives a round trip. load() fills the content through parse() and remembers
 * the path of a file that was there but could not be used; save() consults that path and copies
 * the file aside before replacing it. Lookups are linear over sections and then entries.
 */
#include "base/settings_file.h"

#include "base/value_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace velkor {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    uint32_t lowest = 0;  // below this the sequence is an overlong form
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      lowest = 0x10000;
    } else {
      return false;
    }
    // `i` is below the size here, so the subtraction cannot wrap; a sequence cut off by the end of
    // the text is refused before its bytes are read.
    if (text.size() - i < length) return false;
    // Keeps the payload bits of the lead byte: a length of 2 gives the mask 0x1F, 3 gives 0x0F and
    // 4 gives 0x07.
    uint32_t code = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The bytes C0 AF, for example, decode to 0x2F, which is below 0x80 and so an overlong form.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string_view trim(std::string_view text) {
  // Lines are split at '\n' alone, so '\r' counts as blank to let files with CRLF line ends parse.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}


// Whether the value prints as JSON that parses back to the same value.
// `depth` counts the containers around it.
bool storable(const Value& value, std::size_t depth) {
  switch (value.type()) {
    case Value::value_t::number_float:
      // JSON has no spelling for NaN or the infinities; they would be printed as null and come
      // back as a different value.
      return std::isfinite(value.get<double>());
    case Value::value_t::string:
      return valid_utf8(value.get_ref<const std::string&>());
    case Value::value_t::array:
      // The outermost container is checked with depth 0, so 64 nested containers pass and the 65th
      // is refused, the same limit that parse() hands to the JSON parser.
      if (depth >= SettingsFile::MAX_DEPTH) return false;
      return std::all_of(value.begin(), value.end(),
                         [depth](const Value& element) { return storable(element, depth + 1); });
    case Value::value_t::object:
      if (depth >= SettingsFile::MAX_DEPTH) return false;
      for (const auto& [name, member] : value.items()) {
        if (!valid_utf8(name) || !storable(member, depth + 1)) return false;
      }
      return true;
    case Value::value_t::binary:
    case Value::value_t::discarded:
      return false;
    default:
      return true;
  }
}

// Expects a trimmed line: an indented ';' is recognised only because parse() trims first.
bool comment_or_blank(std::string_view line) { return line.empty() || line[0] == ';' || line[0] == '#'; }

}  // namespace

bool SettingsFile::valid_name(std::string_view name) {
  const auto allowed = [](char c) {
    // Leaving out '=', brackets, blanks, ';' and '#' is what keeps the text form unambiguous: a
    // key can never look like a header or a comment, and the first '=' on a line always ends the
    // key.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '/' || c == '.' || c == '-';
  };
  return !name.empty() && std::all_of(name.begin(), name.end(), allowed);
}

const SettingsFile::Section* SettingsFile::_find(std::string_view section) const {
  for (const Section& candidate : _sections) {
    if (candidate.name == section) return &candidate;
  }
  return nullptr;
}

SettingsFile::Section* SettingsFile::_find(std::string_view section) {
  // Casting const away is sound because this overload runs only on a non-const object. The pointer
  // is good until `_sections` next grows or loses an element.
  return const_cast<Section*>(std::as_const(*this)._find(section));
}

Value SettingsFile::get(std::string_view section, std::string_view key, const Value& fallback) const {
  if (const Section* found = _find(section)) {
    for (const auto& [name, value] : found->entries) {
      if (name == key) return value;
    }
  }
  return fallback;
}

Error SettingsFile::set(std::string_view section, std::string_view key, Value value) {
  // Everything is checked before a section is created, so a refused call does not leave an empty
  // section behind.
  if (!valid_name(section) || !valid_name(key) || !storable(value, 0)) return Error::invalid_data;
  Section* target = _find(section);
  if (target == nullptr) target = &_sections.emplace_back(Section{std::string(section), {}});
  for (auto& [name, stored] : target->entries) {
    if (name == key) {
      // Overwriting in place keeps the key's position in the file.
      stored = std::move(value);
      return Error::ok;
    }
  }
  target->entries.emplace_back(std::string(key), std::move(value));
  return Error::ok;
}

bool SettingsFile::has_section(std::string_view section) const { return _find(section) != nullptr; }

bool SettingsFile::has(std::string_view section, std::string_view key) const {
  const Section* found = _find(section);
  return found != nullptr && std::any_of(found->entries.begin(), found->entries.end(),
                                         [key](const auto& entry) { return entry.first == key; });
}

void SettingsFile::erase(std::string_view section, std::string_view key) {
  if (Section* found = _find(section)) {
    std::erase_if(found->entries, [key](const auto& entry) { return entry.first == key; });
  }
}

void SettingsFile::erase_section(std::string_view section) {
  std::erase_if(_sections, [section](const Section& candidate) { return candidate.name == section; });
}

std::vector<std::string> SettingsFile::sections() const {
  std::vector<std::string> names;
  for (const Section& section : _sections) names.push_back(section.name);
  return names;
}

std::vector<std::string> SettingsFile::keys(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* found = _find(section)) {
    for (const auto& entry : found->entries) names.push_back(entry.first);
  }
  return names;
}

Error SettingsFile::parse(std::string_view text) {
  // Cleared first and assigned again only at the very end, so each early return leaves empty
  // settings, not half of a file.
  _sections.clear();
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
  if (!valid_utf8(text)) return Error::corrupt_file;

  std::vector<Section> parsed;
  // Both sets hold views into the caller's text, which outlives them; `remove_prefix` moves only
  // the local view, not the bytes.
  std::unordered_set<std::string_view> section_names;
  std::unordered_set<std::string_view> keys_of_section;
  while (!text.empty()) {
    // Without a further '\n', find answers npos and the minimum makes the rest of the text the
    // last line.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (comment_or_blank(line)) continue;

    if (line.front() == '[') {
      // Three characters is the shortest header, such as "[a]"; "[]" has no name and is refused.
      if (line.size() < 3 || line.back() != ']') return Error::corrupt_file;
      const std::string_view name = line.substr(1, line.size() - 2);
      if (!valid_name(name) || !section_names.insert(name).second) return Error::corrupt_file;
      parsed.push_back(Section{std::string(name), {}});
      // A key may appear again under another header; only a repeat inside one section is an error.
      keys_of_section.clear();
      continue;
    }

    // Only the first '=' separates, so a JSON string value may contain more of them. An entry
    // before any header has no section to go to and is refused.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || parsed.empty()) return Error::corrupt_file;
    const std::string_view key = trim(line.substr(0, equals));
    const std::string_view json = trim(line.substr(equals + 1));
    if (!valid_name(key) || !keys_of_section.insert(key).second) return Error::corrupt_file;
    Value value;
    if (!is_ok(ValueCodec::parse_json(json, value, {.max_bytes = FileIO::DEFAULT_READ_CAP, .max_depth = static_cast<int>(MAX_DEPTH)}))) {
      return Error::corrupt_file;
    }
    parsed.back().entries.emplace_back(std::string(key), std::move(value));
  }
  _sections = std::move(parsed);
  return Error::ok;
}

std::string SettingsFile::to_text() const {
  std::string text;
  for (const Section& section : _sections) {
    // Puts a blank line between sections but none before the first.
    if (!text.empty()) text += '\n';
    text += '[' + section.name + "]\n";
    for (const auto& [key, value] : section.entries) {
      // Values were checked by set and parse; `replace` only keeps a broken
      // one from throwing.
      text += key + '=' + value.dump(-1, ' ', false, Value::error_handler_t::replace) + '\n';
    }
  }
  return text;
}

Error SettingsFile::load(const std::filesystem::path& path) {
  _sections.clear();
  _unreadable_path.clear();
  std::string text;
  const Error read = FileIO::read(path, FileIO::DEFAULT_READ_CAP, text);
  // A missing file is not marked as unreadable: there is nothing to keep when save() later creates
  // it.
  if (read == Error::unavailable) return read;
  if (read == Error::ok && is_ok(parse(text))) return Error::ok;
  _unreadable_path = path;
  // A file over the read cap also ends here as corrupt_file, since only io_failed is passed on as
  // it is.
  return read == Error::io_failed ? Error::io_failed : Error::corrupt_file;
}

Error SettingsFile::save(const std::filesystem::path& path, FileIO::Access access) {
  if (!_unreadable_path.empty() && _unreadable_path == path) {
    // The file may have been removed since the load; then there is nothing to copy and the save
    // goes ahead.
    if (FileIO::exists(path)) {
      const Error kept = FileIO::keep_bad_copy(path);
      // Returning before the path is cleared means the next save tries the copy again instead of
      // overwriting the file.
      if (!is_ok(kept)) return kept;
    }
    // Once copied, never again: a retried save must not copy over the `.bad`
    // whatever this one left at the path.
    _unreadable_path.clear();
  }
  return FileIO::write_atomic(path, to_text(), access);
}

}  // namespace velkor
