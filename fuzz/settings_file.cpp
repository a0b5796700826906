// A sectioned settings file a player may have edited by hand.
#include "base/settings_file.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  SettingsFile settings;
  if (settings.load(fuzz::write_scratch("settings.cfg", data, size)) != Error::ok) return 0;
  for (const std::string& section : settings.sections()) {
    for (const std::string& key : settings.keys(section)) (void)settings.get(section, key);
  }
  return 0;
}
