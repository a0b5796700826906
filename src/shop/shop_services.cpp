#include "shop/shop_services.h"

#include <iostream>
#include <set>
#include <string>

namespace velkor {

namespace {

ShopServices& installed() {
  static ShopServices services;
  return services;
}

std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> names;
  return names;
}

}  // namespace

const ShopServices& ShopServices::get() { return installed(); }

void ShopServices::install(ShopServices services) {
  installed() = std::move(services);
  reported().clear();
}

void ShopServices::missing(std::string_view port) {
  if (!reported().emplace(port).second) return;
  std::clog << "shop: " << port << " is not installed\n";
}

}  // namespace velkor
