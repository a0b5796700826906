/*
 * Turns the server's argument list into a complete Settings, or into one error line that says what
 * to correct. A static table of switches drives the readability check, the forms quoted in
 * refusals and the --help lines, so these agree with each other. parse first runs unreadable over
 * the whole list, then reads the values and checks the combinations, stopping at the first
 * failure. No state is kept between calls; the remaining functions are small checks and formatters
 * that work on their arguments alone.
 */
#include "server/server_switches.h"

#include <algorithm>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

#include "server/seat_fill.h"

namespace velkor {

namespace {

// The bare name matches the table entry, while the form with "=" finds arguments that carry a
// value.
constexpr std::string_view FILL_AFTER = "--fill-after";
constexpr std::string_view FILL_AFTER_VALUE = "--fill-after=";
constexpr std::string_view BIND = "--bind=";
constexpr std::string_view PORT = "--port=";

// An empty value marks a plain switch, and unreadable relies on that to demand or forbid "=". An
// entry here only makes a switch readable and listed; parse or a caller of asks must still act on
// it.
constexpr ServerSwitches::Switch SWITCHES[] = {
    {"--bind", "<IP>", "the address to listen on, IPv4 or IPv6 (default 127.0.0.1)"},
    {"--port", "<1..65535>", "the port to listen on (default 8787)"},
    {"--fill-after", "<5..300>", "seconds before computer seats fill a waiting group (default: never)"},
    {"--grand", "", "64-player scheduled cups (not together with --fill-after)"},
    {"--mail-link", "", "the mail service that links e-mail addresses to profiles"},
    {"--require-email", "", "sign-in requires a confirmed e-mail address (turns the mail service on)"},
    {"--zorna-main", "",
     "Zornamart main-store sign-in; needs --require-email, --bind=127.0.0.1 and the store's configuration"},
    {"--zorna-beta", "",
     "Zornamart closed test; needs --bind=127.0.0.1 and the test's configuration, keeps its own storage"},
    {ServerSwitches::HELP, "", "print this list and exit"},
    {ServerSwitches::VERSION, "", "print the version and exit"},
};

// The empty check is needed because all_of is true for an empty range. Signs and spaces fail too,
// so "+80" is not a number here.
bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool has(const std::vector<std::string>& args, std::string_view wanted) {
  return std::find(args.begin(), args.end(), wanted) != args.end();
}

std::string form_of(const ServerSwitches::Switch& entry) {
  std::string form(entry.name);
  if (!entry.value.empty()) form.append("=").append(entry.value);
  return form;
}

// "Switches: --bind=<IP> --port=<1..65535> …": what an unreadable argument's line ends with.
std::string accepted_forms() {
  std::string line = "Switches:";
  for (const ServerSwitches::Switch& entry : SWITCHES) line.append(" ").append(form_of(entry));
  return line;
}

// The pointer leads into the static table, so it stays valid; null means no such switch.
const ServerSwitches::Switch* find_switch(std::string_view name) {
  for (const ServerSwitches::Switch& entry : SWITCHES) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// The line that tells how a switch with a value is written.
std::string_view instruction(const ServerSwitches::Switch& entry) {
  return entry.name == FILL_AFTER ? ServerSwitches::TEXT_FILL_AFTER : ServerSwitches::TEXT_ADDRESS;
}

// Names what is wrong with the --fill-after= switches that SeatFill::delay refused.
std::string fill_after_problem(const std::vector<std::string>& args) {
  // The views point into args, which outlives them here.
  std::vector<std::string_view> given;
  for (const std::string& arg : args) {
    if (arg.starts_with(FILL_AFTER_VALUE)) given.push_back(arg);
  }
  if (given.size() > 1) {
    std::string line = "--fill-after is given more than once (";
    for (std::size_t i = 0; i < given.size(); ++i) line.append(i ? ", " : "").append(given[i]);
    return line + ").";
  }
  const std::string_view arg = given.empty() ? FILL_AFTER : given.front();
  return std::string(arg) + " is not a whole number of seconds in 5..300.";
}

std::string refusal(std::string problem, std::string_view instruction_line) {
  return problem.append(" ").append(instruction_line);
}

}  // namespace

std::span<const ServerSwitches::Switch> ServerSwitches::table() { return SWITCHES; }

// Pads each form to 24 characters so the meanings line up: "--port=<1..65535>" has 17 and gets 7
// spaces. A form of 24 or more still gets one space, which also keeps the subtraction from
// wrapping below zero.
std::string ServerSwitches::switch_lines() {
  constexpr std::size_t column = 24;
  std::string lines;
  for (const Switch& entry : SWITCHES) {
    const std::string form = form_of(entry);
    lines.append("  ").append(form).append(form.size() < column ? column - form.size() : 1, ' ');
    lines.append(entry.meaning).append("\n");
  }
  return lines;
}

std::string ServerSwitches::unreadable(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Skipped before the lookup because it is not in the table, and so --help does not list it.
    if (arg == SERVER) continue;
    const std::size_t equals = arg.find('=');
    // Without "=", equals is npos and substr keeps the whole argument, so "--grand" and
    // "--port=80" give the names "--grand" and "--port".
    const std::string_view name = std::string_view(arg).substr(0, equals);
    const Switch* entry = find_switch(name);
    if (entry == nullptr) {
      if (arg.starts_with("-")) return refusal("Unknown switch " + arg + ".", accepted_forms());
      return refusal("Unexpected argument \"" + arg + "\": switches are written --name or --name=value.",
                     accepted_forms());
    }
    if (!entry->value.empty() && equals == std::string::npos) {
      std::string problem = "Switch " + arg + " needs its value after \"=\"";
      // A following word that is no switch is taken as the intended value: "--port 9000" is
      // answered with "as in --port=9000".
      const bool value_follows = i + 1 < args.size() && !args[i + 1].starts_with("-");
      if (value_follows) problem.append(", as in ").append(arg).append("=").append(args[i + 1]);
      return refusal(problem + ".", instruction(*entry));
    }
    if (entry->value.empty() && equals != std::string::npos) {
      return refusal("Switch " + std::string(name) + " takes no value (" + arg + ").", accepted_forms());
    }
  }
  return "";
}

bool ServerSwitches::valid_application_id(std::string_view id) { return all_digits(id) && id.size() <= 20; }

bool ServerSwitches::valid_ip(std::string_view text) {
  // inet_pton needs a terminated string, which a view does not promise. The 16 bytes hold an IPv6
  // address, the larger of the two results.
  const std::string address(text);
  unsigned char buffer[16];
  return inet_pton(AF_INET, address.c_str(), buffer) == 1 || inet_pton(AF_INET6, address.c_str(), buffer) == 1;
}

uint16_t ServerSwitches::port_value(std::string_view text) {
  if (!all_digits(text)) return 0;
  unsigned long value = 0;
  for (char c : text) {
    value = value * 10 + static_cast<unsigned long>(c - '0');
    // Checked after every digit, so a very long number stops before it can overflow: "65536"
    // reaches 6553, then 65536, and returns 0. Leading zeros are harmless, as "0080" gives 80.
    if (value > 65535) return 0;
  }
  return static_cast<uint16_t>(value);
}

// Fills a local Settings and moves it to out only at the end, so a failed parse leaves out
// untouched. On success error_line is empty.
bool ServerSwitches::parse(const std::vector<std::string>& args, Settings& out, std::string& error_line) {
  error_line = unreadable(args);
  if (!error_line.empty()) return false;

  Settings settings;
  // Must come before mail_link, which is also turned on by this flag.
  settings.require_email = has(args, "--require-email");
  settings.mail_link = settings.require_email || has(args, "--mail-link");

  settings.fill_after = SeatFill::delay(args);
  // A negative delay means the switch was refused, while 0 means fill is off, so the two must stay
  // distinct.
  if (settings.fill_after < 0) {
    error_line = refusal(fill_after_problem(args), TEXT_FILL_AFTER);
    return false;
  }
  // Computer fill and 64-player cups never run together.
  settings.grand = has(args, "--grand") && settings.fill_after == 0;

  // Kept as text so that a refusal can quote what was typed, not the 0 that port_value returns.
  std::string port_text = "8787";
  // There is no early exit, so a later switch overwrites an earlier one; an empty value such as
  // "--bind=" is kept and fails the address check below.
  for (const std::string& arg : args) {
    if (arg.starts_with(BIND)) settings.bind = arg.substr(BIND.size());
    if (arg.starts_with(PORT)) port_text = arg.substr(PORT.size());
  }
  settings.port = port_value(port_text);
  if (!valid_ip(settings.bind)) {
    error_line = refusal(std::string(BIND) + settings.bind + " is not an IPv4 or IPv6 address.", TEXT_ADDRESS);
    return false;
  }
  if (settings.port == 0) {
    error_line = refusal(std::string(PORT) + port_text + " is not a port number in 1..65535.", TEXT_ADDRESS);
    return false;
  }

  settings.zorna_main = has(args, "--zorna-main");
  settings.zorna_beta = has(args, "--zorna-beta");
  // The address is compared as text, so "::1" is refused here although valid_ip accepts it;
  // leaving out --bind passes through the default.
  if (settings.zorna_main &&
      (settings.zorna_beta || settings.bind != LOOPBACK || !settings.require_email)) {
    error_line = TEXT_ZORNA_MAIN;
    return false;
  }
  if (settings.zorna_beta && settings.bind != LOOPBACK) {
    error_line = TEXT_ZORNA_BETA;
    return false;
  }
  out = std::move(settings);
  return true;
}

std::string ServerSwitches::endpoint(std::string_view address, uint16_t port) {
  std::string text;
  // Only IPv6 text contains a colon, and the brackets keep its colons apart from the one before
  // the port.
  if (address.find(':') != std::string_view::npos) {
    text.append("[").append(address).append("]");
  } else {
    text.append(address);
  }
  return text.append(":").append(std::to_string(port));
}

bool ServerSwitches::asks(const std::vector<std::string>& args, std::string_view name) { return has(args, name); }

}  // namespace velkor
