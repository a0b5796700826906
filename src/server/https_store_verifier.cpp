/*
 * Asks a store over HTTPS to confirm a grant and turns its answer into a verdict. `start` posts a
 * signed JSON body and remembers the user under the request's id; `take` gives nothing until the
 * client is done, then judges the response once and forgets the id. Approval is the last outcome
 * reached, after every check on transport, status and content has passed. The object runs either
 * on a caller's loop or on one it owns.
 */
#include "server/https_store_verifier.h"

#include "base/crypto.h"
#include "core/value.h"

namespace velkor {

namespace {

// The prefix is 8 characters long, so the bare scheme is refused; what follows it is not examined
// here.
bool https_address(std::string_view url) { return url.starts_with("https://") && url.size() > 8; }

// The id the store answered, in its text form ("" when it is neither a text nor a whole number).
std::string answered_uid(const Value& answer) {
  const Value& uid = member(answer, "uid");
  if (uid.is_string()) return uid.get_ref<const std::string&>();
  // Lets a store answer 42 or "42" for the same user. A negative or fractional number gives the
  // empty text.
  if (uid.is_number_unsigned()) return std::to_string(uid.get<uint64_t>());
  return std::string();
}

}  // namespace

std::unique_ptr<HttpsStoreVerifier> HttpsStoreVerifier::make(std::string url, std::string secret, TlsOptions tls) {
  // Null is the only sign of an unusable address or an empty secret, so the caller must test for
  // it.
  if (!https_address(url) || secret.empty()) return nullptr;
  return std::unique_ptr<HttpsStoreVerifier>(new HttpsStoreVerifier(std::make_unique<NetLoop>(), std::move(url),
                                                                    std::move(secret), std::move(tls), TIMEOUT));
}

HttpsStoreVerifier::HttpsStoreVerifier(NetLoop& loop, std::string url, std::string secret, TlsOptions tls,
                                       std::chrono::milliseconds timeout)
    : _url(std::move(url)), _secret(std::move(secret)), _timeout(timeout), _client(loop, std::move(tls)) {}

// The client is built on the owned loop, so `_own_loop` has to be declared before `_client`:
// members are initialised in declaration order and destroyed in reverse.
HttpsStoreVerifier::HttpsStoreVerifier(std::unique_ptr<NetLoop> own, std::string url, std::string secret,
                                       TlsOptions tls, std::chrono::milliseconds timeout)
    : _own_loop(std::move(own)),
      _url(std::move(url)),
      _secret(std::move(secret)),
      _timeout(timeout),
      _client(*_own_loop, std::move(tls)) {}

HttpsStoreVerifier::~HttpsStoreVerifier() = default;

std::string HttpsStoreVerifier::body(const std::string& uid, const std::string& otp, int64_t unix_seconds) {
  Value body = make_dict();
  body["uid"] = uid;
  body["otp"] = otp;
  body["ts"] = unix_seconds;
  return body.dump();
}

std::string HttpsStoreVerifier::signature(std::string_view secret, std::string_view body) {
  return Crypto::hmac_sha256_hex(secret, body);
}

StoreVerifier::Id HttpsStoreVerifier::start(const std::string& uid, const std::string& otp, int64_t unix_seconds) {
  HttpsClient::Request request;
  request.method = "POST";
  request.url = _url;
  request.body = body(uid, otp, unix_seconds);
  // The signature covers the exact bytes of the body, which therefore is set first and must not
  // change afterwards.
  request.headers = {{"Content-Type", "application/json"},
                     {std::string(SIGNATURE_HEADER), signature(_secret, request.body)}};
  request.max_response = MAX_ANSWER;
  request.timeout = _timeout;
  const Id id = _client.start(std::move(request));
  // Kept so that the user named in the answer can be compared with the one asked about.
  _asked[id] = uid;
  return id;
}

std::optional<StoreVerifier::Verdict> HttpsStoreVerifier::take(Id id) {
  const auto asked = _asked.find(id);
  // An unknown id and an unfinished request look the same to the caller: no verdict yet.
  if (asked == _asked.end() || !_client.done(id)) return std::nullopt;
  std::optional<HttpsClient::Response> response = _client.take(id);
  // Copied out because erasing the entry invalidates `asked`.
  const std::string uid = asked->second;
  _asked.erase(asked);
  if (!response) return Verdict{false, "no answer"};
  return verdict(*response, uid);
}

void HttpsStoreVerifier::cancel(Id id) {
  _client.cancel(id);
  // From here on `take` gives nothing for this id.
  _asked.erase(id);
}

void HttpsStoreVerifier::poll() {
  // On a caller's loop this does nothing: whoever owns that loop has to poll it.
  if (_own_loop) _own_loop->poll(std::chrono::microseconds(1000));
}

StoreVerifier::Verdict HttpsStoreVerifier::verdict(const HttpsClient::Response& response, const std::string& uid) {
  // The failure text of the transport may name the address: only the kind of failure is told.
  if (response.error == Error::unauthorised) return {false, "the store's certificate failed verification"};
  if (response.error != Error::ok) return {false, "the store did not answer"};
  // Only 200 will do: a 201 or 204 is refused as well.
  if (response.status != 200) return {false, "the store answered status " + std::to_string(response.status)};
  // The last argument turns exceptions off: malformed text gives a discarded value, which the
  // object test below refuses.
  const Value answer = Value::parse(response.body, nullptr, false);
  if (!answer.is_object()) return {false, "the store's answer is not a JSON object"};
  // An `ok` that cannot be read as a boolean counts as a refusal.
  if (!as_bool(member(answer, "ok"), false)) return {false, "the store refused the grant"};
  if (answered_uid(answer) != uid) return {false, "the store confirmed another user"};
  return {true, ""};
}

}  // namespace velkor
