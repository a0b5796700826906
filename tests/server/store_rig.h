#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "live_rig.h"
#include "server/services/account_service.h"
#include "server/store_setup.h"
#include "server/store_verifier.h"

namespace velkor::test {

// The store's check in the test's hands: every check started is listed, and
// the test gives each its verdict (or lets it wait).
class FakeStore {
 public:
  struct Check {
    std::string uid;
    std::string otp;
    std::optional<StoreVerifier::Verdict> verdict;
    bool cancelled = false;
  };

  std::vector<Check> checks;  // by id - 1
  std::vector<std::string> secrets;

  void answer(std::size_t index, bool verified) {
    checks.at(index).verdict = StoreVerifier::Verdict{verified, verified ? "" : "refused by the test"};
  }
  std::size_t running() const {
    std::size_t n = 0;
    for (const Check& check : checks) n += !check.verdict && !check.cancelled ? 1 : 0;
    return n;
  }

  class Verifier final : public StoreVerifier {
   public:
    explicit Verifier(FakeStore& store) : _store(store) {}
    Id start(const std::string& uid, const std::string& otp, int64_t) override {
      _store.checks.push_back(Check{uid, otp, std::nullopt, false});
      return _store.checks.size();
    }
    std::optional<Verdict> take(Id id) override {
      Check& check = _store.checks.at(id - 1);
      if (check.cancelled || !check.verdict) return std::nullopt;
      check.cancelled = true;  // taken once
      return check.verdict;
    }
    void cancel(Id id) override { _store.checks.at(id - 1).cancelled = true; }

   private:
    FakeStore& _store;
  };

  StoreSetup::MakeVerifier maker() {
    return [this](const std::string& secret) -> std::unique_ptr<StoreVerifier> {
      secrets.push_back(secret);
      return std::make_unique<Verifier>(*this);
    };
  }
};

inline StoreSetup::Lookup environment_of(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// The real server with its store sign-in configured from the given
// environment and checked by the fake store; the data folder is the rig's.
class StoreRig : public LiveRig {
 public:
  enum class Edition { main_store, playtest };

  static constexpr const char* SECRET = "main-store-secret-9f2c";
  static constexpr const char* TEST_SECRET = "closed-test-secret-41d7";

  static std::map<std::string, std::string> main_environment() {
    return {{"VELKOR_ZORNA_SECRET", SECRET}, {"VELKOR_ZORNA_UIDS", "1001,1002"}};
  }
  static std::map<std::string, std::string> test_environment() {
    return {{"VELKOR_TEST_APPID", "4242"},
            {"VELKOR_TEST_SECRET", TEST_SECRET},
            {"VELKOR_TEST_UIDS", "2001"},
            {"VELKOR_TEST_MAIL", "Guest@Example.com, second@example.org"}};
  }
  static ServerSwitches::Settings settings(Edition edition) {
    ServerSwitches::Settings settings;
    settings.require_email = true;
    settings.mail_link = true;
    settings.zorna_main = edition == Edition::main_store;
    settings.zorna_beta = edition == Edition::playtest;
    return settings;
  }

  explicit StoreRig(Edition edition = Edition::main_store)
      : LiveRig(settings(edition)), _edition(edition), _settings(settings(edition)) {}

  Error start_store() {
    auto owned = std::make_unique<AccountService>();
    accounts = owned.get();
    StoreSetup setup;
    setup.environment = environment_of(_edition == Edition::main_store ? main_environment() : test_environment());
    setup.verifier = check_maker ? check_maker : store.maker();
    setup.data_folder = folder.path();
    accounts->set_store_setup(setup);
    ServerAssembly::Parts parts;
    parts.accounts = std::move(owned);
    server = ServerAssembly::build(loop, log.log(), [this] { return fake_ticks; }, std::move(parts));
    server->space_full_writes(0.0);  // its polls pass no time
    server->apply_switches(_settings);
    std::string app;
    const bool configured =
        _edition == Edition::main_store ? accounts->configure_main_store() : accounts->configure_playtest(app);
    if (!configured) return Error::invalid_data;
    return server->start(0, "127.0.0.1", checkpoint());
  }
  void restart() {
    crash();
    accounts = nullptr;
  }

  // The hello of a store edition's game run: its per-run device key, and on
  // the account page the launcher's grant.
  static Value store_hello(const std::string& token, Value edition_keys, bool page,
                           std::optional<std::pair<std::string, std::string>> grant = std::nullopt) {
    Value extra = std::move(edition_keys);
    if (page) {
      extra["preview"] = true;
      extra["account_access"] = true;
    }
    if (grant) extra["zorna"] = Value{{"uid", grant->first}, {"otp", grant->second}};
    return hello(token, "Игрок", std::move(extra));
  }
  static Value main_keys() { return Value{{"zorna_main", true}}; }
  static Value beta_keys(const std::string& kind) { return Value{{"beta", kind}}; }
  // A per-run device key of its own for each number.
  static std::string run_key(int n) { return Crypto::sha256_hex("run " + std::to_string(n)); }

  // Sends the hello and lets the server take it in (a store check sends nothing back).
  TestClient& say_hello(const Value& hello_message, int frames = 6) {
    TestClient& client = connect();
    client.send(hello_message);
    pump_frames(frames);
    return client;
  }

  FakeStore store;
  StoreSetup::MakeVerifier check_maker;  // in place of the fake store when set
  AccountService* accounts = nullptr;

 private:
  Edition _edition;
  ServerSwitches::Settings _settings;
};

}  // namespace velkor::test
