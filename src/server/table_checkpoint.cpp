#include "server/table_checkpoint.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace velkor {

namespace {

// The same keys in the same order.
bool same_keys(const Value& a, const Value& b) {
  if (a.size() != b.size()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
    if (x.key() != y.key()) return false;
  }
  return true;
}

}  // namespace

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
  if (out.type() != source.type()) {
    // Equal numbers of different kinds (5 and 5.0) compare equal: the kind counts too.
    out = source;
  } else if (source.is_object()) {
    if (!same_keys(out, source)) {
      out = source;  // comparing first would only walk it twice
    } else {
      auto target = out.begin();
      for (auto from = source.begin(); from != source.end(); ++from, ++target) copy_changed(*target, *from);
    }
  } else if (source.is_array()) {
    // Lists mostly grow or shrink at their end: the common part element by
    // element, then the tail.
    const std::size_t common = std::min(out.size(), source.size());
    for (std::size_t i = 0; i < common; ++i) copy_changed(out[i], source[i]);
    if (out.size() > common) out.erase(out.begin() + static_cast<std::ptrdiff_t>(common), out.end());
    for (std::size_t i = common; i < source.size(); ++i) out.push_back(source[i]);
  } else if (out != source) {
    out = source;
  }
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
