#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// The dedicated server's command-line switches. Switches are matched
// exactly, except --bind=, --port= and --fill-after=, which carry their value
// after "="; of several --bind= or --port= the last one counts. Anything
// else refuses the start with a line that names the argument: an operator
// who mistyped a switch must never get a server other than the one asked for.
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

  // One switch as --help lists it: `value` is the form of its value after
  // "=" ("" for a switch without one).
  struct Switch {
    std::string_view name;
    std::string_view value;
    std::string_view meaning;
  };

  static constexpr std::string_view TEXT_FILL_AFTER =
      "Use one --fill-after=<5..300> in seconds, or omit it to disable CPU seats.";
  static constexpr std::string_view TEXT_ADDRESS = "Use --bind=<IP> --port=<1..65535>";
  static constexpr std::string_view TEXT_ZORNA_MAIN =
      "Zornamart requires loopback, --require-email and explicit main project configuration.";
  static constexpr std::string_view TEXT_ZORNA_BETA =
      "Playtest requires loopback and separate Zornamart configuration.";
  static constexpr std::string_view LOOPBACK = "127.0.0.1";
  // The computer-fill delay itself is read by SeatFill::delay.
  static constexpr int MIN_FILL_AFTER = 5;
  static constexpr int MAX_FILL_AFTER = 300;
  // The game's switch that chose the server (`velkor --server`): accepted, no effect here.
  static constexpr std::string_view SERVER = "--server";
  static constexpr std::string_view HELP = "--help";
  static constexpr std::string_view VERSION = "--version";

  // Every switch, in the order --help lists them.
  static std::span<const Switch> table();

  // Reads the switches in the order the server checks them: first that
  // every argument is a switch in a form the server reads, then the
  // computer fill, the address, the store editions. False with the error
  // line of the first check that fails; `out` is complete otherwise. The
  // store sign-in services' own configuration is checked by the server.
  static bool parse(const std::vector<std::string>& args, Settings& out, std::string& error_line);

  // The refusal of the first argument that is no switch of the server or
  // not in the form it reads (a missing "=", a value on a plain switch, a
  // stray word); "" when every argument is readable.
  static std::string unreadable(const std::vector<std::string>& args);
  // A closed test's application id as it may go into a folder name: 1 to 20
  // decimal digits, so that no id can lead the storage out of the data folder.
  static bool valid_application_id(std::string_view id);
  // A literal IPv4 or IPv6 address (no host names).
  static bool valid_ip(std::string_view text);
  // A port from the text of --port=: its value when it is a whole number
  // within 1..65535, else 0 (also for text that is no whole number).
  static uint16_t port_value(std::string_view text);

  // "127.0.0.1:8787", or "[::1]:8787" for an IPv6 address.
  static std::string endpoint(std::string_view address, uint16_t port);
  // Whether `name` (--help, --version) is among the arguments.
  static bool asks(const std::vector<std::string>& args, std::string_view name);
  // The lines of --help that list the switches, one per switch.
  static std::string switch_lines();
};

}  // namespace velkor
