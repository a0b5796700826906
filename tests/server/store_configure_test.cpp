// The store editions' configuration from the environment: every variable
// missing or malformed refuses, no secret has a default, and the closed
// test's application id never reaches a path unless it is all digits.
#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/temp_folder.h"
#include "server/mail_address.h"
#include "store_rig.h"

namespace velkor {
namespace {

using test::environment_of;
using test::FakeStore;
using test::StoreRig;

using Variables = std::map<std::string, std::string>;

// A removed variable and an empty one are separate cases: std::nullopt erases the entry, "" keeps
// it with no text.
struct Change {
  const char* name;
  const char* variable;
  std::optional<std::string> value;  // nothing: removed
};

// Takes the map by value, so the change stays in this copy and the next case starts from a valid
// environment again.
Variables changed(Variables variables, const Change& change) {
  if (change.value) {
    variables[change.variable] = *change.value;
  } else {
    variables.erase(change.variable);
  }
  return variables;
}

// The verifier maker keeps a pointer to the store, so the store has to outlive the service. The
// tests declare it first for that reason.
StoreSetup setup_of(const Variables& variables, FakeStore& store, const TempFolder& folder) {
  StoreSetup setup;
  setup.environment = environment_of(variables);
  setup.verifier = store.maker();
  setup.data_folder = folder.path();
  return setup;
}

TEST(StoreConfigure, TheMainStoreNeedsItsSecretAndAnAdmissionRule) {
  // Each case spoils one variable of an environment that is otherwise accepted, so the refusal can
  // only come from that variable. The 21 digits are one more than the longest id accepted below,
  // and "yes" refuses even though the id list is valid.
  const Change changes[] = {
      {"no secret", "VELKOR_ZORNA_SECRET", std::nullopt},
      {"empty secret", "VELKOR_ZORNA_SECRET", ""},
      {"no ids and no allow-all", "VELKOR_ZORNA_UIDS", std::nullopt},
      {"empty id list", "VELKOR_ZORNA_UIDS", ""},
      {"leading zero", "VELKOR_ZORNA_UIDS", "1001,0102"},
      {"a letter", "VELKOR_ZORNA_UIDS", "1001,10a2"},
      {"21 digits", "VELKOR_ZORNA_UIDS", std::string(21, '1')},
      {"an empty item", "VELKOR_ZORNA_UIDS", "1001,,1002"},
      {"allow-all of another word", "VELKOR_ZORNA_ALLOW_ALL", "yes"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    TempFolder folder;
    FakeStore store;
    ZornaMain service;
    EXPECT_FALSE(service.configure(setup_of(changed(StoreRig::main_environment(), change), store, folder), 1000));
    // A refusal has to come before the token folder is made, so a bad configuration leaves nothing
    // on disk.
    EXPECT_FALSE(FileIO::exists(folder.file("zorna-tokens")));
  }

  // These mark the edges of what is accepted: "1" replaces the id list, blanks around an id are
  // ignored, an id may have 20 digits, and "0" is a valid value as long as there are ids.
  const Variables accepted[] = {
      StoreRig::main_environment(),
      {{"VELKOR_ZORNA_SECRET", "s"}, {"VELKOR_ZORNA_ALLOW_ALL", "1"}},
      {{"VELKOR_ZORNA_SECRET", "s"}, {"VELKOR_ZORNA_UIDS", " 7 , 12345678901234567890 "}},
      {{"VELKOR_ZORNA_SECRET", "s"}, {"VELKOR_ZORNA_UIDS", "7"}, {"VELKOR_ZORNA_ALLOW_ALL", "0"}},
  };
  for (const Variables& variables : accepted) {
    TempFolder folder;
    FakeStore store;
    ZornaMain service;
    EXPECT_TRUE(service.configure(setup_of(variables, store, folder), 1000));
    EXPECT_TRUE(FileIO::exists(folder.file("zorna-tokens")));
    // One verifier is made for each configuration, and it gets the secret exactly as the variable
    // holds it.
    ASSERT_EQ(store.secrets.size(), 1u);
    EXPECT_EQ(store.secrets[0], variables.at("VELKOR_ZORNA_SECRET"));
  }
}

TEST(StoreConfigure, TheClosedTestNeedsEveryVariableAndAnIdThatIsOnlyDigits) {
  // The application id becomes part of a folder name, so "../42" would lead out of the data folder
  // if it were not refused first.
  const Change changes[] = {
      {"no application id", "VELKOR_TEST_APPID", std::nullopt},
      {"21-digit application id", "VELKOR_TEST_APPID", std::string(21, '4')},
      {"application id with a letter", "VELKOR_TEST_APPID", "42a"},
      {"application id leaving the folder", "VELKOR_TEST_APPID", "../42"},
      {"no secret", "VELKOR_TEST_SECRET", std::nullopt},
      {"no ids", "VELKOR_TEST_UIDS", std::nullopt},
      {"malformed id", "VELKOR_TEST_UIDS", "2001,x"},
      {"no addresses", "VELKOR_TEST_MAIL", std::nullopt},
      {"malformed address", "VELKOR_TEST_MAIL", "guest@example.com,nobody"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    TempFolder folder;
    FakeStore store;
    ZornaPlaytest service;
    EXPECT_FALSE(service.configure(setup_of(changed(StoreRig::test_environment(), change), store, folder), 1000));
    // Lists the whole data folder rather than looking for one name, since a bad id could have made
    // a folder of any name. made.front() is evaluated only when the expectation fails, and then
    // the list has an entry.
    std::vector<std::string> made;
    FileIO::list(folder.path(), made);
    EXPECT_TRUE(made.empty()) << made.front();  // no path was made
  }

  TempFolder folder;
  FakeStore store;
  ZornaPlaytest service;
  ASSERT_TRUE(service.configure(setup_of(StoreRig::test_environment(), store, folder), 1000));
  EXPECT_EQ(service.app(), "4242");
  // The id is joined into the name: 4242 gives zorna-4242, with the tokens inside it.
  EXPECT_TRUE(FileIO::exists(folder.file("zorna-4242") / "tokens"));
  // Invited addresses are kept as digests of their normal form only.
  EXPECT_TRUE(service.invited_digest(MailAddress::digest("guest@example.com")));
  EXPECT_TRUE(service.invited_digest(MailAddress::digest("second@example.org")));
  EXPECT_FALSE(service.invited_digest(MailAddress::digest("other@example.org")));
}

TEST(StoreConfigure, ThisBuildHasNoVerificationAddressSoNoEditionStarts) {
  TempFolder folder;
  StoreSetup setup;
  setup.environment = environment_of(StoreRig::main_environment());
  setup.data_folder = folder.path();
  ZornaMain service;
  // setup.verifier is left unset, unlike in setup_of, while the secret and the ids are valid. The
  // refusal therefore comes from the verifier the service has to make for itself.
  EXPECT_FALSE(service.configure(setup, 1000));
}

}  // namespace
}  // namespace velkor
