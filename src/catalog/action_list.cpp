/*
 * Works out the codes of a list's first actions; places past its end keep earlier values.
 */
#include "catalog/action_list.h"

namespace velkor {

void ActionList::_code() const {
  const std::vector<ActionRecord>& actions = _read();
  for (std::size_t i = 0; i < actions.size() && i < KEPT_CODES; ++i) _codes[i] = ActionCodes::of(actions[i]);
  _coded = true;
}

}  // namespace velkor
