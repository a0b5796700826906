/*
 * Forwards calls down to one child view and its signals back up. `_overlay` turns null when the
 * view leaves, and `_closed` lets `closed` go out just once, whichever side ends first.
 */
#include "app/shop_build_overlay.h"

#include "screens/build_overlay.h"

namespace velkor {

ShopBuildOverlay::ShopBuildOverlay(ScreenLinks links) : BuildOverlayPort("BuildOverlay") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
  _overlay = add_new<BuildOverlay>(links);
  _overlay->challenge_changed.connect(*this, [this] { challenge_changed.emit(); });
  _overlay->closed.connect(*this, [this] {
    if (_closed) return;
    // Set before the signal, so a listener that calls back into close() cannot raise it again.
    _closed = true;
    closed.emit();
  });
}

void ShopBuildOverlay::open(GameSession& session, int64_t seat_id) {
  if (_overlay == nullptr) return;
  // Copied on each open, so the switch must be set before this call.
  _overlay->allow_challenge = allow_challenge;
  _overlay->open(session, seat_id);
}

void ShopBuildOverlay::close() {
  if (_overlay != nullptr) {
    _overlay->close();
    return;
  }
  if (_closed || is_queued_for_deletion()) return;
  _closed = true;
  closed.emit();
  queue_free();
}

void ShopBuildOverlay::on_child_leaving(engine::Node& child) {
  if (&child != _overlay) return;
  // The view freed itself (its close button, the cancel key, `close`).
  _overlay = nullptr;
  queue_free();
}

}  // namespace velkor
