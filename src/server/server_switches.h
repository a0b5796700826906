#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// The dedicated server's command-line switches. Switches are matched
// exactly, except --bind= and --port=, which are matched as prefixes and of
// which the last one counts; anything else on the command line (the game's
// own switches) is left alone.
class ServerSwitches {
 public:
  struct Settings {
    std::string bind = "127.0.0.1";
    uint16_t port = 8787;
    int fill_after = 0;          // seconds before computer seats fill a waiting group; 0 = off
    bool grand = false;          // 64-player scheduled cups (never together with computer fill)
    bool require_email = false;
    bool mail_link = false;      // the mail service is on (also implied by --require-email)
    bool zorna_main = false;
    bool zorna_beta = false;
  };

  static constexpr std::string_view TEXT_FILL_AFTER =
      "Use one --fill-after=<5..300> in seconds, or omit it to disable CPU seats.";
  static constexpr std::string_view TEXT_ADDRESS = "Use --bind=<IP> --port=<1..65535>";
  static constexpr std::string_view TEXT_ZORNA_MAIN =
      "Zornamart requires loopback, --require-email and explicit main project configuration.";
  static constexpr std::string_view TEXT_ZORNA_BETA =
      "Playtest requires loopback and separate Zornamart configuration.";
  static constexpr std::string_view LOOPBACK = "127.0.0.1";
  static constexpr int MIN_FILL_AFTER = 5;
  static constexpr int MAX_FILL_AFTER = 300;

  // Reads the switches in the order the server checks them. False with the
  // error line of the first check that fails; `out` is complete otherwise.
  // The store sign-in services' own configuration is checked by the server.
  static bool parse(const std::vector<std::string>& args, Settings& out, std::string& error_line);

  // The computer-fill delay: 0 when no argument begins with "--fill-after=";
  // -1 for a bare "--fill-after", a second "--fill-after=", a value that is
  // not a whole number of at most three characters, or one outside 5..300.
  static int fill_after_delay(const std::vector<std::string>& args);
  // A closed test's application id as it may go into a folder name: 1 to 20
  // decimal digits, so that no id can lead the storage out of the data folder.
  static bool valid_application_id(std::string_view id);
  // A literal IPv4 or IPv6 address (no host names).
  static bool valid_ip(std::string_view text);
  // A port from the text of --port=: its value when it is a whole number
  // within 1..65535, else 0 (also for text that is no whole number).
  static uint16_t port_value(std::string_view text);
};

}  // namespace velkor
