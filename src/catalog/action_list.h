#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "catalog/action_record.h"

namespace velkor {

// The actions of a runtime card. A list made with `lasting` views a list that
// outlives it (a catalog table's own) and is copied only on its first change,
// so building a duel's cards copies no action that stays as the catalog has
// it; any other list owns its actions. Reading never copies.
//
// The list also keeps the type and target codes of its first actions, worked
// out at the first read of them after a change: a duel branches on them at
// every cast, and they would otherwise be read off the words each time.
class ActionList {
 public:
  using value_type = ActionRecord;
  using const_iterator = const ActionRecord*;
  using iterator = const_iterator;

  ActionList() = default;
  ActionList(std::initializer_list<ActionRecord> actions) : _own(actions) {}
  ActionList(std::vector<ActionRecord> actions) : _own(std::move(actions)) {}

  // Views `actions`, which must outlive this list and all its copies.
  static ActionList lasting(const std::vector<ActionRecord>& actions) {
    ActionList list;
    list._lasting = &actions;
    return list;
  }

  const ActionRecord* data() const { return _read().data(); }
  std::size_t size() const { return _read().size(); }
  bool empty() const { return _read().empty(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  const ActionRecord& operator[](std::size_t index) const { return _read()[index]; }

  // The codes of the first `KEPT_CODES` actions (of fewer, in a shorter
  // list); an action past them is read off its words.
  static constexpr std::size_t KEPT_CODES = 8;
  const ActionCodes* kept_codes() const {
    if (!_coded) _code();
    return _codes.data();
  }

  // The list's own actions to change, copied from the viewed list first.
  // Their codes are worked out again at their next read.
  std::vector<ActionRecord>& edit() {
    _coded = false;
    if (_lasting != nullptr) {
      _own = *_lasting;
      _lasting = nullptr;
    }
    return _own;
  }

  friend bool operator==(const ActionList& a, const ActionList& b) { return a._read() == b._read(); }
  friend bool operator==(const ActionList& a, const std::vector<ActionRecord>& b) { return a._read() == b; }

 private:
  const std::vector<ActionRecord>& _read() const { return _lasting != nullptr ? *_lasting : _own; }
  // Out of line: it runs once a list, its readers every cast.
  void _code() const;

  const std::vector<ActionRecord>* _lasting = nullptr;
  std::vector<ActionRecord> _own;
  mutable std::array<ActionCodes, KEPT_CODES> _codes{};
  mutable bool _coded = false;
};

}  // namespace velkor
