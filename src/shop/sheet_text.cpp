#include "shop/sheet_text.h"

namespace velkor {

engine::Label& SheetText::fit(engine::Label& label, int floor) {
  label.set_clip_text(true);
  label.set_ellipsis(true);
  label.set_fit_to_width(true, floor);
  return label;
}

}  // namespace velkor
