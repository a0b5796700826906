#pragma once

#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// The results of one finished table that entered clans, waiting for the
// clan board to settle. Each note points at the record inside its account's
// history: the finish closes the batch before any history changes again.
struct ClanBatch {
  struct Note {
    Value* record = nullptr;
    std::string code;
    int64_t points = 0;
  };
  std::vector<Note> notes;
};

}  // namespace velkor
