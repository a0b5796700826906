/*
 * Checks that lookups of unknown settings and feature tags give an empty string or false, and that
 * the version getter agrees with its settings key.
 */
#include <gtest/gtest.h>

#include "base/features.h"
#include "base/project_settings.h"

namespace velkor {
namespace {

TEST(ProjectSettings, VersionIsTheThreePartBuildLabel) {
  EXPECT_EQ(ProjectSettings::version(), "1.9.9");
  EXPECT_EQ(ProjectSettings::get("application/config/version"), "1.9.9");
  EXPECT_EQ(ProjectSettings::get("no/such/setting"), "");
  EXPECT_FALSE(ProjectSettings::has("no/such/setting"));
}

TEST(Features, TestBuildHasNoHostTag) {
  EXPECT_FALSE(Features::has("velkor_host"));
  EXPECT_FALSE(Features::has(""));
}

}  // namespace
}  // namespace velkor
