/*
 * Tests derived from this fixture write the files they need into the temporary folder, and the
 * kit's loaders then look there instead of in the real art. The caches are emptied after the root
 * changes, at both ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "base/temp_folder.h"
#include "engine/image.h"
#include "kit/asset_loader.h"
#include "kit/forge_art.h"
#include "kit/kit_resources.h"

namespace velkor {

// A temporary resource tree for the kit with empty caches, restored after
// the test.
class TempResources : public ::testing::Test {
 protected:
  TempResources() {
    KitResources::set_root(folder.path());
    AssetLoader::reset_cache();
    ForgeArt::reset_cache();
  }
  ~TempResources() override {
    KitResources::set_root(KitResources::default_root());
    AssetLoader::reset_cache();
    ForgeArt::reset_cache();
  }

  void put(std::string_view path, std::string_view bytes) const {
    const std::filesystem::path full = folder.path() / path;
    std::filesystem::create_directories(full.parent_path());
    write_bytes(full, bytes);
  }
  void put_png(std::string_view path, const engine::Image& image) const { put(path, image.encode_png()); }
  void remove(std::string_view path) const { std::filesystem::remove(folder.path() / path); }

  // Destroyed only after the destructor's body, so the root has already moved away when the folder
  // goes.
  TempFolder folder;
};

}  // namespace velkor
