/*
 * Finds decorative pictures by id and wraps them in widgets. A look-up passes the identifier
 * check, then the process-wide map, then the resource tree, and an id gets a map entry only once
 * its path exists.
 */
#include "kit/forge_art.h"

#include <string>

#include "kit/art_id.h"
#include "kit/kit_resources.h"

namespace velkor {

std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>>& ForgeArt::cache() {
  // Built on the first call and shared by every later one. The transparent std::less<> lets find()
  // take a string_view without building a string.
  static std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> found;
  return found;
}

std::shared_ptr<const engine::Texture> ForgeArt::texture(std::string_view id) {
  if (!ArtId::is_identifier(id)) return nullptr;
  auto& found = cache();
  if (const auto it = found.find(id); it != found.end()) return it->second;
  const std::string path = std::string(ROOT) + std::string(id) + ".png";
  const engine::ResourceTree& tree = KitResources::tree();
  if (!tree.exists(path)) return nullptr;
  // Drawn at many sizes: smooth, with mipmaps. A file that is no picture is
  // remembered as nothing, like every other failed look-up.
  std::shared_ptr<const engine::Texture> picture =
      engine::Texture::create(tree.load_image(path), {engine::Texture::Filter::linear, true});
  found.emplace(std::string(id), picture);
  return picture;
}

engine::TextureRect* ForgeArt::picture(engine::Node& parent, std::string_view id, engine::Rect2 area) {
  auto widget = std::make_unique<engine::TextureRect>(texture(id));
  widget->set_stretch(engine::TextureRect::Stretch::scale);
  widget->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  widget->set_mouse_filter(engine::Control::MouseFilter::ignore);
  widget->set_position(area.position);
  widget->set_size(area.size);
  return parent.add_child(std::move(widget));
}

// Drops only the map's own references; a texture still held through another shared_ptr stays
// alive.
void ForgeArt::reset_cache() { cache().clear(); }

}  // namespace velkor
