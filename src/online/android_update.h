#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/signal.h"
#include "core/value.h"
#include "engine/node.h"
#include "net/transport/https_client.h"
#include "net/transport/tls_options.h"

namespace velkor {

class NetLoop;

// The phone's update check. `check` fetches the feed "android.json" under the
// edition's update base over verified HTTPS (one fetch at a time, at most
// FEED_LIMIT bytes): {version_code, label, bytes, url}. A feed announces a
// newer package only when its version code is above this build's
// ("velkor/android_version_code"), its label is three dot-separated numbers
// of up to three digits each and its package address is https under the same
// base; then `available(label, megabytes)` fires. `download` only opens that
// address in the system browser: the game never runs a downloaded file.
class AndroidUpdate : public engine::Node {
 public:
  static constexpr std::size_t FEED_LIMIT = 64 * 1024;
  static constexpr std::string_view FEED_NAME = "android.json";
  static constexpr std::string_view TEXT_EDITION = "Обновление теста временно недоступно.";
  static constexpr std::string_view TEXT_SITE =
      "Откройте сайт игры в браузере телефона и скачайте новую версию.";

  explicit AndroidUpdate(NetLoop& loop, TlsOptions tls = {});
  ~AndroidUpdate() override;
  std::string_view class_name() const override { return "AndroidUpdate"; }

  // Test hook: the update base used instead of the edition's; production
  // code never sets it.
  std::string base_override;

  void check();
  bool checking() const { return _fetch.has_value(); }
  // Opens the announced package's address; invalid_data when none was announced.
  Error download();
  static std::string help();

  // The feed's verdict, exposed for tests: the announced address, or "".
  static std::string accepted_url(const Value& feed, std::string_view base, int64_t installed);
  static int64_t megabytes(int64_t bytes);

  Signal<std::string, int> available;

  void process(double delta) override;

 private:
  void read(const HttpsClient::Response& response);

  std::unique_ptr<HttpsClient> _https;
  std::optional<HttpsClient::Id> _fetch;
  std::string _base;
  std::string _url;
};

}  // namespace velkor
