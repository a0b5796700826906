#pragma once

#include <string>
#include <string_view>

#include "battle/kept_text.h"
#include "battle/source_amounts.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One source's record in a side's summary, with its own texts.
struct SourceTally : SourceAmounts {
  std::string key;
  std::string name;
  std::string color;
  std::string school;  // filled in the summary

  // Every field from these, the texts copied into the room they have
  // where they differ.
  void assign(const SourceAmounts& amounts, std::string_view key_text, std::string_view name_text,
              std::string_view color_text, std::string_view school_text) {
    static_cast<SourceAmounts&>(*this) = amounts;
    write_kept_text(key, key_text);
    write_kept_text(name, name_text);
    write_kept_text(color, color_text);
    write_kept_text(school, school_text);
  }

  // `companion_hp_loss` and `poison_damage` only when not zero.
  Value to_value() const;
  // Invalid_data, `out` untouched, when a key is missing or mistyped; the
  // two amounts written only when not zero read as 0 when absent.
  static Error from_value(const Value& value, SourceTally& out, std::string* why = nullptr);
};

}  // namespace velkor
