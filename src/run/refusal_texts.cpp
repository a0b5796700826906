/*
 * Copies the table's pattern and swaps its first "%s" for the fill.
 */
#include "run/refusal_texts.h"

namespace velkor {

std::string RefusalTexts::text(Refusal code, std::string_view fill) {
  std::string text(pattern(code));
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, fill);
  return text;
}

}  // namespace velkor
