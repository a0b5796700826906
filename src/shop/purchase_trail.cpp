#include "shop/purchase_trail.h"

namespace velkor {

PurchaseTrail::PurchaseTrail() : Control("PurchaseTrail") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
}

}  // namespace velkor
