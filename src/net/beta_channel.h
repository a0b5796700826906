#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace velkor {

// The edition a build belongs to, read from its feature tags: the main-store
// edition, the store-play edition, the closed test (a main-store desktop build
// and its paired phone build) and beta builds. Each talks only to its own
// server. This class decides which address an edition may use, whether the
// closed-test notice was accepted, and what the edition adds to the hello.
// Constants and static functions over three per-run variables; it never
// writes a file.
class BetaChannel {
 public:
  static constexpr std::string_view NOTICE =
      "Закрытый тест. Профиль, награды и прогресс\nостанутся здесь. В релиз они не перейдут.";
  static constexpr std::string_view ZORNA_REQUIRED = "Запустите игру из Игрового центра Zornamart.";
  // The closed test's socket lives at this path on the public server's host.
  static constexpr std::string_view CLOSED_TEST_PATH = "/zorna-test-198/socket";

  // Set by the account page when the player confirmed NOTICE; for this run only.
  static inline bool acknowledged = false;

  // Edition tests.
  static bool closed_test();
  static bool paired_mobile();
  static bool main_zorna();
  static bool zorna();
  static bool accepted();
  static bool enabled();

  // The closed test's fixed address ("" while the public host is not configured).
  static std::string closed_test_address();
  // The public server's names: the host setting and its aliases.
  static std::vector<std::string> public_hosts();

  // `value` when it is an acceptable edition address ("wss://", or "https://"
  // with `updates`), else "".
  static std::string endpoint(std::string_view value, bool updates = false, bool main_client = false);
  static std::string test_address(std::string_view value, bool desktop, bool phone);
  // The edition's socket address, "" when it has none.
  static std::string address();
  // The base address of beta update files, "" when the edition has none.
  static std::string updates();

  // A store user id (1 to 20 digits, no leading zero) and a printable
  // one-time token of 1 to 512 characters without spaces.
  static bool valid(const Value& uid, const Value& otp);
  // The store launcher's grant {uid, otp} among the arguments, {} when there
  // is none or it is given twice, as a bare switch, or fails `valid`.
  static Value parameters(const std::vector<std::string>& args);
  static Value launch();
  // The store editions' device secret: 64 lower-case hexadecimal characters
  // made at the first call, the same for the rest of the run ("" while the
  // secure random source fails).
  static std::string key();

  // Adds the edition's keys to `hello`; false when no hello may be sent. A
  // store edition puts its launcher grant into the account page's first
  // hello of the run only.
  static bool prepare(Value& hello);

  // Test hook: forgets the per-run variables.
  static void reset_run();

 private:
  static inline std::string _key;
  static inline bool _attempted = false;
};

}  // namespace velkor
