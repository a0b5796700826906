#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/temp_folder.h"
#include "engine/gui_fixture.h"
#include "engine/image.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/fake_audio_service.h"
#include "kit/forge_art.h"
#include "kit/kit_resources.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"

namespace velkor {

// Colours compared to about a byte.
inline void expect_color(engine::Color got, engine::Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 0.003) << what;
  EXPECT_NEAR(got.g, want.g, 0.003) << what;
  EXPECT_NEAR(got.b, want.b, 0.003) << what;
  EXPECT_NEAR(got.a, want.a, 0.003) << what;
}

// A headless GUI over a temporary, empty resource tree with every picture
// cache of the kit emptied, and a fake audio service (reduced effects off);
// all restored after the test.
class PaintedFixture : public engine::GuiFixture {
 protected:
  PaintedFixture() {
    KitResources::set_root(folder.path());
    forget_pictures();
    audio = add<FakeAudioService>();
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~PaintedFixture() override {
    KitResources::set_root(KitResources::default_root());
    forget_pictures();
  }
  static void forget_pictures() {
    AssetLoader::reset_cache();
    ForgeArt::reset_cache();
    SkinCache::reset();
  }

  void put_png(std::string_view path, const engine::Image& image) const {
    const std::filesystem::path full = folder.path() / path;
    std::filesystem::create_directories(full.parent_path());
    ASSERT_EQ(image.save_png(full), Error::ok);
  }
  void put_picture(std::string_view path, int width = 24, int height = 24,
                   engine::Color fill = engine::Color(0.4f, 0.5f, 0.6f, 1)) const {
    put_png(path, engine::Image(width, height, fill));
  }

  // Adds `made` under the root at `rect` and answers it.
  template <typename T>
  T* put(std::unique_ptr<T> made, engine::Rect2 rect) {
    T* placed = app.root().add_child(std::move(made));
    placed->set_position(rect.position);
    placed->set_size(rect.size);
    return placed;
  }
  // Runs one frame that records drawing and answers what `item` drew.
  const engine::DrawCommand::List& paint(engine::CanvasItem& item) {
    if (!_recording) {
      record_drawing();
      _recording = true;
    }
    item.request_redraw();
    app.step();
    return drawn(item);
  }

  TempFolder folder;
  FakeAudioService* audio = nullptr;

 private:
  bool _recording = false;
};

}  // namespace velkor
