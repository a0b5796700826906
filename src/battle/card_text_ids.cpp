#include "battle/card_text_ids.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace velkor {

namespace {

// One record's texts in one table: found by the record's address (catalog
// records never move), right only while the table's generation is the same.
struct Known {
  const void* record = nullptr;
  uint32_t generation = 0;
  TextTable::TextId key = TextTable::NO_TEXT;
  TextTable::TextId name = TextTable::NO_TEXT;
  TextTable::TextId color = TextTable::NO_TEXT;
};

// Direct-mapped by address: room for the grown records of many builds; a
// collision only costs the lookups again.
constexpr std::size_t SLOT_BITS = 10;

Known& slot_of(const void* record) {
  thread_local std::array<Known, std::size_t{1} << SLOT_BITS> known{};
  const auto address = reinterpret_cast<std::uintptr_t>(record);
  return known[(static_cast<uint64_t>(address) * 0x9E3779B97F4A7C15ULL) >> (64 - SLOT_BITS)];
}

}  // namespace

void CardTextIds::give(BattleCard& card, const void* record, TextTable& table) {
  Known& known = slot_of(record);
  const uint32_t generation = table.generation();
  // The texts are compared too: a record let go of and made again may take
  // the address of another.
  const bool same = known.record == record && known.generation == generation &&
                    TextTable::same_text(table.text(known.key), card.source_key) &&
                    TextTable::same_text(table.text(known.name), card.source_name) &&
                    TextTable::same_text(table.text(known.color), card.color);
  if (!same) {
    known = Known{record, generation, table.intern(card.source_key), table.intern(card.source_name),
                  table.intern(card.color)};
  }
  card.kept_key = {known.key, generation};
  card.kept_source_name = {known.name, generation};
  card.kept_color = {known.color, generation};
}

}  // namespace velkor
