#include "server/table.h"

namespace velkor {

Value Table::checkpoint() const { return Value(); }

bool Table::load_checkpoint(const Value&) { return false; }

}  // namespace velkor
