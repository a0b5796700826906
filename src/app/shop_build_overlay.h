#pragma once

#include <cstdint>
#include <string_view>

#include "screens/screen_links.h"
#include "shop/ports/build_overlay_port.h"

namespace velkor {

class BuildOverlay;

// The results screens' build view as the shop opens it (the rival button,
// the seat portraits, the roster): it holds one BuildOverlay, hands it the
// challenge switch, passes its signals on, and leaves with it when the view
// closes itself (its button, the cancel key). `links` give the view its
// hero sheet and card words and must outlive it.
class ShopBuildOverlay : public BuildOverlayPort {
 public:
  explicit ShopBuildOverlay(ScreenLinks links);
  std::string_view class_name() const override { return "ShopBuildOverlay"; }

  void open(GameSession& session, int64_t seat_id) override;
  // Closes the view as its own close button does; `closed` is raised once.
  void close() override;

  BuildOverlay* overlay() const { return _overlay; }

 protected:
  void on_child_leaving(engine::Node& child) override;

 private:
  BuildOverlay* _overlay = nullptr;
  bool _closed = false;
};

}  // namespace velkor
