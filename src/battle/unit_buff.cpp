#include "battle/unit_buff.h"

#include "battle/buff_stat_words.h"

namespace velkor {

BuffStat UnitBuff::kind_of(std::string_view stat) { return buff_stat_code(stat); }

}  // namespace velkor
