#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

// The wire protocol both ends agree on: the rules version and the greeting,
// compatibility, the limits of a connection, the frame encodings, the close
// statuses and their codes, and the shape of a refusal. Constants and static
// functions only.
//
// Client to server: text frames, each one JSON object. Server to client:
// binary frames, each one MessagePack dictionary with a "type".
class Protocol {
 public:
  static constexpr std::string_view RULES = "1.9.9";
  static constexpr uint16_t DEFAULT_PORT = 8787;

  // Limits of a connection. The server drops a client (normal closure, no
  // refusal) that breaks one of the first five.
  static constexpr std::size_t MAX_CLIENT_FRAME = 2048;       // bytes of one client frame
  static constexpr int MESSAGES_PER_PULSE = 40;               // the 41st within a pulse drops
  static constexpr double PULSE_SECONDS = 0.75;
  static constexpr double CLIENT_SILENCE_SECONDS = 8.0;       // server time without a valid message
  static constexpr std::size_t SERVER_INBOUND_BUFFER = 8192;
  static constexpr std::size_t SERVER_OUTBOUND_BUFFER = 4194304;
  static constexpr std::size_t MAX_QUEUED_PACKETS = 64;       // per socket, both ends
  static constexpr std::size_t ACCEPTS_PER_POLL = 16;
  static constexpr std::size_t MAX_CONNECTIONS = 256;         // refused sockets still closing included
  static constexpr std::size_t MAX_REFUSED_WAITING = 8;       // a further refusal closes at once
  static constexpr double REFUSAL_CLOSE_DELAY = 0.3;          // reject frame, then the close
  static constexpr double REFUSAL_FORGET_AFTER = 0.85;
  // Limits the client keeps.
  static constexpr std::size_t MAX_SERVER_FRAME = 4194304;    // larger frames are ignored
  static constexpr std::size_t CLIENT_INBOUND_BUFFER = 4194304;
  static constexpr double SERVER_SILENCE_SECONDS = 8.0;
  static constexpr double TOUCH_SERVER_SILENCE_SECONDS = 4.5; // signed-in match link on a touch device
  // Nesting accepted when decoding frames; no message of the protocol comes close.
  static constexpr int MAX_CLIENT_DEPTH = 16;
  static constexpr int MAX_SERVER_DEPTH = 48;

  // Close statuses.
  static constexpr uint16_t CLOSE_NORMAL = 1000;
  static constexpr uint16_t CLOSE_RESTART = 1001;
  static constexpr uint16_t CLOSE_POLICY = 1008;      // "version", "profile", "beta" of a plain server
  static constexpr uint16_t CLOSE_REPLACED = 4001;
  static constexpr uint16_t CLOSE_BUSY = 4002;
  static constexpr uint16_t CLOSE_MAINTENANCE = 4003;
  static constexpr uint16_t CLOSE_STORAGE = 4004;
  static constexpr uint16_t CLOSE_EMAIL = 4005;
  static constexpr uint16_t CLOSE_REVOKED = 4006;
  static constexpr uint16_t CLOSE_BETA_SIGN_IN = 4007; // refusals of the closed-test sign-in
  static constexpr uint16_t CLOSE_ZORNA_MAIN = 4008;

  // Refusal codes.
  static constexpr std::string_view CODE_VERSION = "version";
  static constexpr std::string_view CODE_PROFILE = "profile";
  static constexpr std::string_view CODE_BETA = "beta";
  static constexpr std::string_view CODE_ZORNA_MAIN = "zorna_main";
  static constexpr std::string_view CODE_REPLACED = "replaced";
  static constexpr std::string_view CODE_BUSY = "busy";
  static constexpr std::string_view CODE_MAINTENANCE = "maintenance";
  static constexpr std::string_view CODE_STORAGE = "storage";
  static constexpr std::string_view CODE_EMAIL = "email";
  static constexpr std::string_view CODE_REVOKED = "revoked";
  static constexpr std::string_view CODE_TIMEOUT = "timeout";   // made by the client only

  // The server's refusal texts (those that name the rules version are functions).
  static constexpr std::string_view TEXT_FRIENDLY_UPDATE =
      "Для дружеской игры обновите игру до версии 1.8.2 или новее.";
  static constexpr std::string_view TEXT_PROFILE = "Не удалось подтвердить профиль.";
  static constexpr std::string_view TEXT_BETA_SERVER = "Нужен сервер закрытого теста.";
  static constexpr std::string_view TEXT_ZORNA_MAIN_UNAVAILABLE = "Вход через Zornamart сейчас недоступен.";
  static constexpr std::string_view TEXT_REPLACED = "Сеанс продолжен в другом соединении.";
  static constexpr std::string_view TEXT_BUSY = "Этот профиль уже подключён.";
  static constexpr std::string_view TEXT_BUSY_PREVIEW = "Закройте игру на другом устройстве и выйдите из группы.";
  static constexpr std::string_view TEXT_MAINTENANCE = "Сервер готовится к обновлению.";
  static constexpr std::string_view TEXT_STORAGE = "Сервер восстанавливает сохранение.";
  static constexpr std::string_view TEXT_STORAGE_RETRY = "Повторите вход позже.";
  static constexpr std::string_view TEXT_EMAIL = "Для игры подтвердите почту.";
  static constexpr std::string_view TEXT_REVOKED_HERE = "На этом устройстве выполнен выход. Войдите по почте.";
  static constexpr std::string_view TEXT_REVOKED_OTHERS = "Выполнен выход с других устройств.";
  static constexpr std::string_view RESTART_REASON = "Restart";  // close reason when the server stops

  // The client's own texts.
  static constexpr std::string_view TEXT_TIMEOUT = "Время возврата истекло. Подключитесь снова.";
  static constexpr std::string_view TEXT_LAUNCH_FROM_STORE = "Запустите игру из Игрового центра Zornamart.";
  static constexpr std::string_view TEXT_REJECTED = "Вход отклонён";   // a reject without `message`
  static constexpr std::string_view TEXT_LINK_LOST = "Нет ответа сервера";
  static constexpr std::string_view SIGN_IN_FAILED_REASON = "Sign-in failed";

  // "Обновите игру до версии 1.9.9 или новее.": the first message is no compatible hello.
  static std::string text_update();
  // "Обновите игру до 1.9.9 или новее.": the build cannot sign in where e-mail is required.
  static std::string text_update_for_email();
  // "Нужен сервер с версией правил 1.9.9": the client's own "version" reject.
  static std::string text_server_rules();
  // "Сервер отклонил вход. Проверьте профиль и версию правил 1.9.9".
  static std::string text_sign_in_refused();

  // The build label: the project setting application/config/version, "" when unset.
  static std::string build_label();
  // "Android", "Windows", else the operating system's own name ("Linux", …).
  static std::string platform_name();
  // A fresh greeting: version, rules, build, platform.
  static Value greeting();
  // `version` is RULES, and `rules`, when present, is RULES too.
  static bool compatible(const Value& packet);

  // The code that refuses the first message of a connection on protocol
  // grounds, "" when it may go on to sign-in: "version" for anything but a
  // compatible hello, "profile" for a token that is not 64 hexadecimal characters.
  static std::string_view hello_refusal_code(const Value& first_message);
  // 64 hexadecimal characters of either case.
  static bool valid_token(std::string_view token);

  // Capabilities the server reads off a hello (versions compare part by part as numbers):
  // three dot-separated whole numbers of at most three digits, at least 1.8.7;
  static bool build_can_sign_in_with_email(std::string_view build);
  // three or four dot-separated whole numbers whose first three are at least 1.8.2;
  static bool build_has_friendly_rooms(std::string_view build);
  // an Android hello whose build is not at least 1.8.6 (as for e-mail sign-in) is a preview link.
  static bool forced_preview(std::string_view platform, std::string_view build);

  // {type "reject", message, code}.
  static Value make_reject(std::string_view code, std::string_view message);
  // A reject from the server as the link's owner gets it: "Вход отклонён"
  // without a text `message`, "" without a text `code`.
  static Value reject_for_owner(const Value& packet);
  // The close status that goes with a refusal code. "beta" answers 1008, the
  // status of a server without the closed-test sign-in; that sign-in's own
  // refusals close with CLOSE_BETA_SIGN_IN. Unknown codes answer 1008.
  static uint16_t close_status(std::string_view code);
  // The client's reading of a close status that came without a reject frame:
  // the refusal code, or nothing for a lost link.
  static std::optional<std::string_view> code_for_close_status(uint16_t status);
  // The message for a refusal read off a close: the reason, or the sign-in
  // refused text for an empty reason or "Sign-in failed".
  static std::string refusal_message(std::string_view close_reason);
  // The reject the client makes of a close, or nothing when it is a lost link.
  static std::optional<Value> reject_from_close(uint16_t status, std::string_view reason);
  // The code of the client's reject when the edition channel cannot prepare the hello.
  static std::string_view launch_reject_code(bool main_store_edition);

  // A number from a client as a whole number: only a finite, integral number
  // within ±2^53, judged before any conversion. JSON has one number type, so
  // 3 and 3.0 are the same number here; booleans and texts are not numbers.
  static std::optional<int64_t> client_int(const Value& value);

  // One client frame: at most MAX_CLIENT_FRAME bytes of JSON holding exactly
  // one object, nested at most MAX_CLIENT_DEPTH deep; nothing otherwise.
  static std::optional<Value> decode_client_frame(std::string_view text);
  // One server frame: at most MAX_SERVER_FRAME bytes of MessagePack holding a
  // dictionary with a text `type`, nested at most MAX_SERVER_DEPTH deep.
  static std::optional<Value> decode_server_frame(std::string_view bytes);
  // The bytes of a server frame; "" when the value cannot be encoded.
  static std::string encode_server_frame(const Value& message);
  // The text of a client frame.
  static std::string encode_client_frame(const Value& message);
};

}  // namespace velkor
