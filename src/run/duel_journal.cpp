#include "run/duel_journal.h"

#include "base/data_folder.h"
#include "base/file_io.h"

namespace velkor {

std::filesystem::path DuelJournal::path() { return DataFolder::file(FILE_NAME); }

std::optional<Value> DuelJournal::read(const std::filesystem::path& file) {
  std::string text;
  const Error error = FileIO::read(file, MAX_BYTES, text);
  if (error == Error::unavailable) return make_array();
  if (error != Error::ok) return std::nullopt;
  Value entries = Value::parse(text, nullptr, false);
  if (!entries.is_array()) return std::nullopt;
  return entries;
}

bool DuelJournal::usable(const Value& entry) {
  const Value& sides = member(entry, "sides");
  return sides.is_array() && sides.size() == 2 && has_member(entry, "won") && has_member(entry, "my_side") &&
         has_member(entry, "moments") && has_member(entry, "round");
}

Error DuelJournal::write(const Value& entries, const std::filesystem::path& file) {
  if (file.has_parent_path()) FileIO::ensure_folder(file.parent_path());
  return FileIO::write_atomic(file, entries.dump(-1, ' ', false, Value::error_handler_t::replace));
}

}  // namespace velkor
