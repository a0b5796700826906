// The skill detail and the replacement pages.
#include "engine/label.h"
#include "guide/guide.h"

namespace velkor {

void Guide::_detail_page() {
  if (GameDatabase::has_skill(_key)) title->set_text(GameDatabase::skill(_key).name);
}

void Guide::_replace_page() { title->set_text("Замена навыка"); }

void Guide::sync_quote(bool /*locked*/) {}

void Guide::_pay_choice(const std::string& /*old_id*/) {}

void Guide::_show_offer() {}

void Guide::_compare(const std::string& /*old_id*/) {}

void Guide::_retry_swap() {}

}  // namespace velkor
