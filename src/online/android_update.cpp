/*
 * Looks for a newer Android package and opens its address on request; it installs nothing itself.
 * check() starts one feed download, process() collects it, and read() validates it, keeps the
 * address and emits `available`, after which download() can open it. A failed or unsuitable feed
 * is dropped silently.
 */
#include "online/android_update.h"

#include <chrono>
#include <regex>
#include <utility>

#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/scene_tree.h"
#include "net/beta_channel.h"
#include "net/link_environment.h"

namespace velkor {

namespace {

// No phone package is near a terabyte: a larger size is a broken feed.
constexpr int64_t kMaxPackage = 1000000000000;

// Needs three groups of one to three digits: "1.12.3" passes, "1.12" and "1.2.3-b" do not.
bool valid_label(const std::string& label) {
  static const std::regex pattern("^[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}$");
  return std::regex_match(label, pattern);
}

// An empty or non-numeric setting gives 0, so any positive feed code counts as newer. The limit is
// tested before each multiplication, so the result stays at or below 1000000000009 and cannot
// overflow.
int64_t installed_code() {
  const std::string text = LinkEnvironment::setting("velkor/android_version_code");
  int64_t code = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || code > 100000000000) return 0;
    code = code * 10 + (c - '0');
  }
  return code;
}

}  // namespace

AndroidUpdate::AndroidUpdate(NetLoop& loop, TlsOptions tls)
    : Node("AndroidUpdate"), _https(std::make_unique<HttpsClient>(loop, std::move(tls))) {
  set_process(true);
}

AndroidUpdate::~AndroidUpdate() = default;

std::string AndroidUpdate::help() {
  return std::string(BetaChannel::enabled() ? TEXT_EDITION : TEXT_SITE);
}

// Rounds up to whole megabytes: 1000000 bytes give 1 and 1000001 give 2.
int64_t AndroidUpdate::megabytes(int64_t bytes) {
  if (bytes <= 0) return 0;
  return (bytes + 999999) / 1000000;
}

std::string AndroidUpdate::accepted_url(const Value& feed, std::string_view base, int64_t installed) {
  if (!feed.is_object() || base.empty() || !base.starts_with("https://")) return {};
  const int64_t code = get_int(feed, "version_code", 0);
  const std::string label = get_string(feed, "label", "");
  const std::string url = get_string(feed, "url", "");
  // The default of -1 makes a feed without a size fail the check below, while a stated size of 0
  // passes.
  const int64_t bytes = get_int(feed, "bytes", -1);
  if (code <= installed || !valid_label(label) || bytes < 0 || bytes > kMaxPackage) return {};
  // Only a package under the same base: the feed cannot send the player anywhere else.
  if (!url.starts_with(base) || url.size() == base.size() || url.find("..") != std::string::npos) return {};
  if (url.find_first_of(" \t\r\n\\?#@") != std::string::npos) return {};
  return url;
}

void AndroidUpdate::check() {
  if (_fetch) return;
  // Kept in a member so that read() checks the package address against the same base the feed came
  // from.
  _base = base_override.empty() ? BetaChannel::updates() : base_override;
  if (_base.empty()) return;
  HttpsClient::Request request;
  request.url = _base + std::string(FEED_NAME);
  request.max_response = FEED_LIMIT;
  request.timeout = std::chrono::milliseconds(15000);
  _fetch = _https->start(std::move(request));
}

void AndroidUpdate::process(double) {
  if (!_fetch || !_https->done(*_fetch)) return;
  const std::optional<HttpsClient::Response> response = _https->take(*_fetch);
  // Reset before read(), so a listener of `available` may already call check() again.
  _fetch.reset();
  if (response) read(*response);
}

void AndroidUpdate::read(const HttpsClient::Response& response) {
  if (response.error != Error::ok || response.status != 200) return;
  const Value feed = Value::parse(response.body, nullptr, false);
  if (feed.is_discarded()) return;
  const std::string url = accepted_url(feed, _base, installed_code());
  if (url.empty()) return;
  // Stored before the signal, so a listener can call download() straight away. The cast fits: the
  // largest accepted size gives 1000000 megabytes.
  _url = url;
  available.emit(get_string(feed, "label", ""), static_cast<int>(megabytes(get_int(feed, "bytes", 0))));
}

Error AndroidUpdate::download() {
  if (_url.empty()) return Error::invalid_data;
  auto* gui = tree() != nullptr ? dynamic_cast<engine::GuiRouter*>(tree()->gui()) : nullptr;
  if (gui == nullptr || gui->display() == nullptr) return Error::unavailable;
  return gui->display()->open_url(_url);
}

}  // namespace velkor
