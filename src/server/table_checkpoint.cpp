#include "server/table_checkpoint.h"

#include <utility>

namespace velkor {

Value TableCheckpoint::to_value() const {
  Value out = make_dict();
  out["table"] = table;
  out["game"] = game;
  return out;
}

bool TableCheckpoint::from_value(const Value& saved, TableCheckpoint& out) {
  const Value& table = member(saved, "table");
  const Value& game = member(saved, "game");
  if (!table.is_object() || !game.is_object()) return false;
  out.table = table;
  out.game = game;
  return true;
}

void TableCheckpoint::copy_changed(Value& out, const Value& source) {
  if (out.type() == source.type() && out.size() == source.size()) {
    if (source.is_object()) {
      // Same keys in the same order: each value on its own.
      auto target = out.begin();
      bool same_keys = true;
      for (auto from = source.begin(); from != source.end() && same_keys; ++from, ++target) {
        same_keys = target.key() == from.key();
      }
      if (same_keys) {
        target = out.begin();
        for (auto from = source.begin(); from != source.end(); ++from, ++target) copy_changed(*target, *from);
        return;
      }
    } else if (source.is_array()) {
      for (std::size_t i = 0; i < source.size(); ++i) copy_changed(out[i], source[i]);
      return;
    }
  }
  // Equal numbers of different kinds (5 and 5.0) compare equal: the kind counts too.
  if (out.type() != source.type() || out != source) out = source;
}

std::string TableCheckpoint::id() const { return get_string(table, "id", ""); }

const Value& TableCheckpoint::users() const { return get_array(table, "users"); }

bool TableCheckpoint::filled() const { return get_bool(table, "filled", false); }
bool TableCheckpoint::friendly() const { return get_bool(table, "friendly", false); }
bool TableCheckpoint::cup() const { return get_bool(table, "cup", false); }
bool TableCheckpoint::teams() const { return get_bool(table, "teams", false); }

bool TableCheckpoint::computer_key(std::string_view key) { return key.starts_with(COMPUTER_PREFIX); }

std::vector<std::string> TableCheckpoint::humans() const {
  std::vector<std::string> keys;
  for (const Value& user : users()) {
    if (user.is_string() && !computer_key(user.get_ref<const std::string&>())) {
      keys.push_back(user.get<std::string>());
    }
  }
  return keys;
}

}  // namespace velkor
