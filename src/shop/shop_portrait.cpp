#include "shop/shop_portrait.h"

namespace velkor {

ShopPortrait::ShopPortrait() : Control("ShopPortrait") { set_clip_children(true); }

void ShopPortrait::configure(std::string_view /*hero_id*/) {}

void ShopPortrait::set_recipe(std::string_view /*recipe_id*/, const SchoolCounts& /*counts*/) {}

void ShopPortrait::set_level_line(const std::string& /*text*/) {}

void ShopPortrait::set_caption(const std::string& /*text*/, bool /*as_note*/) {}

}  // namespace velkor
