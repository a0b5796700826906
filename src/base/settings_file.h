#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// A sectioned key-value settings file whose values are JSON values:
//
//   [audio]
//   master=0.86
//   muted=false
//   name="Игнис"
//   recent=["a","b"]
//
// Integers and reals stay apart ("1" and "1.0"), strings are UTF-8, arrays
// and dictionaries nest. Sections and keys keep the order in which they were
// first set or read. Lines starting with ';' or '#' are comments; blank lines
// are skipped. Section names and keys are made of [A-Za-z0-9_/.-].
//
// A file that cannot be read as a whole (a bad line, header or value, bytes
// that are not UTF-8, a repeated section or key, over 8 MiB) reads as empty
// settings and load answers corrupt_file. The next save to the same path
// first keeps the unreadable file as `<path>.bad`, and writes nothing when
// that copy fails, so the old content is never lost.
class SettingsFile {
 public:
  // Deepest nesting of arrays and dictionaries inside one value.
  static constexpr std::size_t MAX_DEPTH = 64;

  // The stored value, or `fallback` when there is none.
  Value get(std::string_view section, std::string_view key, const Value& fallback = Value()) const;
  // invalid_data (and nothing changes) when a name is not valid or the value
  // cannot be written and read back as it is: a real that is not finite, a
  // byte array, text that is not UTF-8, nesting deeper than MAX_DEPTH.
  Error set(std::string_view section, std::string_view key, Value value);
  bool has_section(std::string_view section) const;
  bool has(std::string_view section, std::string_view key) const;
  // An emptied section stays (as a header) until erase_section.
  void erase(std::string_view section, std::string_view key);
  void erase_section(std::string_view section);
  void clear() { _sections.clear(); }
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  // Replaces the content with the file's. unavailable: no file (empty
  // settings); corrupt_file: see above; io_failed: the system refused the
  // read (empty settings, and the file also counts as unreadable for save).
  Error load(const std::filesystem::path& path);
  // Writes the whole content by atomic replacement.
  Error save(const std::filesystem::path& path, FileIO::Access access = FileIO::Access::everyone);

  // Replaces the content with the text's; corrupt_file leaves it empty.
  Error parse(std::string_view text);
  std::string to_text() const;

  static bool valid_name(std::string_view name);

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, Value>> entries;
  };

  const Section* _find(std::string_view section) const;
  Section* _find(std::string_view section);

  std::vector<Section> _sections;
  // The file that the last load found present but unreadable; empty when the
  // last load read its file or found none.
  std::filesystem::path _unreadable_path;
};

}  // namespace velkor
