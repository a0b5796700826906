#include "server/server_switches.h"

#include <algorithm>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

namespace velkor {

namespace {

constexpr std::string_view FILL_AFTER = "--fill-after";
constexpr std::string_view FILL_AFTER_VALUE = "--fill-after=";
constexpr std::string_view BIND = "--bind=";
constexpr std::string_view PORT = "--port=";

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool has(const std::vector<std::string>& args, std::string_view wanted) {
  return std::find(args.begin(), args.end(), wanted) != args.end();
}

}  // namespace

int ServerSwitches::fill_after_delay(const std::vector<std::string>& args) {
  if (has(args, FILL_AFTER)) return -1;
  int found = 0;
  int delay = 0;
  for (const std::string& arg : args) {
    if (!arg.starts_with(FILL_AFTER_VALUE)) continue;
    if (++found > 1) return -1;
    const std::string_view value = std::string_view(arg).substr(FILL_AFTER_VALUE.size());
    if (!all_digits(value) || value.size() > 3) return -1;
    delay = std::stoi(std::string(value));
    if (delay < MIN_FILL_AFTER || delay > MAX_FILL_AFTER) return -1;
  }
  return delay;
}

bool ServerSwitches::valid_application_id(std::string_view id) { return all_digits(id) && id.size() <= 20; }

bool ServerSwitches::valid_ip(std::string_view text) {
  const std::string address(text);
  unsigned char buffer[16];
  return inet_pton(AF_INET, address.c_str(), buffer) == 1 || inet_pton(AF_INET6, address.c_str(), buffer) == 1;
}

uint16_t ServerSwitches::port_value(std::string_view text) {
  if (!all_digits(text)) return 0;
  unsigned long value = 0;
  for (char c : text) {
    value = value * 10 + static_cast<unsigned long>(c - '0');
    if (value > 65535) return 0;
  }
  return static_cast<uint16_t>(value);
}

bool ServerSwitches::parse(const std::vector<std::string>& args, Settings& out, std::string& error_line) {
  Settings settings;
  settings.require_email = has(args, "--require-email");
  settings.mail_link = settings.require_email || has(args, "--mail-link");

  settings.fill_after = fill_after_delay(args);
  if (settings.fill_after < 0) {
    error_line = TEXT_FILL_AFTER;
    return false;
  }
  // Computer fill and 64-player cups never run together.
  settings.grand = has(args, "--grand") && settings.fill_after == 0;

  std::string port_text = "8787";
  for (const std::string& arg : args) {
    if (arg.starts_with(BIND)) settings.bind = arg.substr(BIND.size());
    if (arg.starts_with(PORT)) port_text = arg.substr(PORT.size());
  }
  settings.port = port_value(port_text);
  if (!valid_ip(settings.bind) || settings.port == 0) {
    error_line = TEXT_ADDRESS;
    return false;
  }

  settings.zorna_main = has(args, "--zorna-main");
  settings.zorna_beta = has(args, "--zorna-beta");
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

}  // namespace velkor
