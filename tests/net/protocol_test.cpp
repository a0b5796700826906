/*
 * Pins the wire contract between client and server: which greeting is accepted, which code and
 * close status a refusal carries, what a build version unlocks, which numbers count as whole, and
 * what a frame in either direction may hold. Many of the tests walk a table of inputs, and
 * SCOPED_TRACE names the row that failed. The rules version is written out as a literal, so
 * raising it means changing the rows here as well.
 */
#include "net/protocol.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/project_settings.h"

namespace velkor {
namespace {

Value parse(const char* json) { return Value::parse(json); }

TEST(Protocol, GreetingCarriesRulesBuildAndPlatform) {
  const Value greeting = Protocol::greeting();
  // The exact size makes an added field fail here. None of the four fields is a type, which
  // hello_refusal_code asks for, so the sender has to add one before the greeting can serve as a
  // hello.
  ASSERT_EQ(greeting.size(), 4u);
  EXPECT_EQ(greeting["version"], "1.9.9");
  EXPECT_EQ(greeting["rules"], "1.9.9");
  // The build comes from the project settings and not from a literal: it can move without the
  // rules version, and compatible accepts packets below that name no build.
  EXPECT_EQ(greeting["build"], ProjectSettings::get("application/config/version"));
  EXPECT_EQ(Protocol::build_label(), ProjectSettings::get("application/config/version"));
#if defined(__linux__) && !defined(__ANDROID__)
  EXPECT_EQ(greeting["platform"], "Linux");
#endif
  EXPECT_TRUE(Protocol::compatible(greeting));
}

TEST(Protocol, CompatibleNeedsTheRulesVersionAsText) {
  struct Case {
    const char* packet;
    bool compatible;
  };
  // The version has to be there and be equal as text, while rules is compared only when present. A
  // number or null never equals the text, and a packet that is an array or a bare string is
  // answered with false even when it holds the right version.
  const Case cases[] = {
      {R"({"type":"hello","version":"1.9.9"})", true},  // a missing rules counts as equal
      {R"({"version":"1.9.9","rules":"1.9.9"})", true},
      {R"({"version":"1.9.9","rules":"1.9.8"})", false},
      {R"({"version":"1.9.9","rules":199})", false},
      {R"({"version":"1.9.8","rules":"1.9.9"})", false},
      {R"({"version":199})", false},
      {R"({"version":null})", false},
      {R"({"rules":"1.9.9"})", false},
      {R"(["1.9.9"])", false},
      {R"("1.9.9")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packet);
    EXPECT_EQ(Protocol::compatible(parse(c.packet)), c.compatible);
  }
}

TEST(Protocol, FirstMessageOtherThanACompatibleHelloIsRefused) {
  const std::string token(64, 'a');
  struct Case {
    std::string message;
    std::string_view code;
  };
  // An empty code means the hello is accepted. Type and version are judged before the token, so a
  // pong with no token is refused as "version" and not as "profile". A token is 64 hex digits in
  // either case: 63 characters fail, 63 plus a "g" has the right length but a wrong digit, and 64
  // times "F" passes.
  const Case cases[] = {
      {R"({"type":"pong"})", "version"},
      {R"({"type":"hello","version":"1.9.8","token":")" + token + R"("})", "version"},
      {R"({"version":"1.9.9","token":")" + token + R"("})", "version"},
      {R"({"type":"hello","version":"1.9.9","token":")" + token.substr(1) + R"("})", "profile"},
      {R"({"type":"hello","version":"1.9.9","token":")" + std::string(63, 'a') + R"(g"})", "profile"},
      {R"({"type":"hello","version":"1.9.9","token":7})", "profile"},
      {R"({"type":"hello","version":"1.9.9","token":")" + std::string(64, 'F') + R"("})", ""},
      {R"({"type":"hello","version":"1.9.9","rules":"1.9.9","token":")" + token + R"("})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Protocol::hello_refusal_code(parse(c.message.c_str())), c.code);
  }
  EXPECT_EQ(Protocol::close_status(Protocol::hello_refusal_code(parse(R"({"type":"pong"})"))), 1008);
}

TEST(Protocol, RefusalCodesAndCloseStatusesMapBothWays) {
  struct Case {
    std::string_view code;
    uint16_t status;
  };
  const Case cases[] = {
      {"version", 1008}, {"profile", 1008},  {"beta", 1008},    {"zorna_main", 4008}, {"replaced", 4001},
      {"busy", 4002},    {"maintenance", 4003}, {"storage", 4004}, {"email", 4005},      {"revoked", 4006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Protocol::close_status(c.code), c.status);
    const auto back = Protocol::code_for_close_status(c.status);
    ASSERT_TRUE(back.has_value());
    // 1008 stands for several codes; the client reads it as "version".
    EXPECT_EQ(*back, c.status == 1008 ? "version" : c.code);
  }
  // close_status sends "beta" as 1008, which reads back as "version". This separate status does
  // read back as "beta", so the client learns that code from a close only when the server uses it.
  EXPECT_EQ(Protocol::code_for_close_status(Protocol::CLOSE_BETA_SIGN_IN), "beta");
  // None of these is a refusal: zero, the general WebSocket endings, and 4000 and 4009, which lie
  // just outside the range 4001 to 4008 used in these tests. A reason text such as "Restart" does
  // not turn a lost connection into a reject.
  for (const uint16_t lost : {0, 1000, 1001, 1006, 1009, 1011, 4000, 4009}) {
    SCOPED_TRACE(lost);
    EXPECT_FALSE(Protocol::code_for_close_status(lost).has_value());
    EXPECT_FALSE(Protocol::reject_from_close(lost, "Restart").has_value());
  }
}

TEST(Protocol, RejectReadOffACloseUsesTheReasonOrTheFallbackText) {
  const std::string fallback = "Сервер отклонил вход. Проверьте профиль и версию правил 1.9.9";
  struct Case {
    uint16_t status;
    std::string reason;
    std::string code;
    std::string message;
  };
  // The reason is shown to the player as it came, except when it is empty or is exactly "Sign-in
  // failed"; then the fallback takes its place. The match is on the whole text: with one more
  // character, "Sign-in failed!" is kept.
  const Case cases[] = {
      {4002, "Этот профиль уже подключён.", "busy", "Этот профиль уже подключён."},
      {4005, "Для игры подтвердите почту.", "email", "Для игры подтвердите почту."},
      {1008, "", "version", fallback},
      {4007, "Sign-in failed", "beta", fallback},
      {4001, "Sign-in failed!", "replaced", "Sign-in failed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const auto reject = Protocol::reject_from_close(c.status, c.reason);
    ASSERT_TRUE(reject.has_value());
    EXPECT_EQ(*reject, Protocol::make_reject(c.code, c.message));
  }
}

TEST(Protocol, RejectShapesAndDefaults) {
  const Value reject = Protocol::make_reject("busy", "Этот профиль уже подключён.");
  // Comparing the dumped text also fixes the order of the keys, which a comparison of two Values
  // need not do.
  EXPECT_EQ(reject.dump(), R"({"type":"reject","message":"Этот профиль уже подключён.","code":"busy"})");
  // A missing or non-text message gets the default text and a missing code becomes empty text. The
  // two are judged apart, so "email" survives next to a bad message.
  EXPECT_EQ(Protocol::reject_for_owner(parse(R"({"type":"reject"})")), Protocol::make_reject("", "Вход отклонён"));
  EXPECT_EQ(Protocol::reject_for_owner(parse(R"({"type":"reject","message":5,"code":"email"})")),
            Protocol::make_reject("email", "Вход отклонён"));
  EXPECT_EQ(Protocol::launch_reject_code(true), "zorna_main");
  EXPECT_EQ(Protocol::launch_reject_code(false), "beta");
}

TEST(Protocol, VersionTextsNameTheRulesVersion) {
  EXPECT_EQ(Protocol::text_update(), "Обновите игру до версии 1.9.9 или новее.");
  EXPECT_EQ(Protocol::text_update_for_email(), "Обновите игру до 1.9.9 или новее.");
  EXPECT_EQ(Protocol::text_server_rules(), "Нужен сервер с версией правил 1.9.9");
  EXPECT_EQ(Protocol::text_sign_in_refused(), "Сервер отклонил вход. Проверьте профиль и версию правил 1.9.9");
}

TEST(Protocol, BuildCapabilities) {
  struct Case {
    const char* build;
    bool email_sign_in;
    bool friendly_rooms;
    bool android_preview;
  };
  // Each capability has its own floor: friendly rooms from 1.8.2, email sign-in from 1.8.7, and a
  // forced preview on Android below 1.8.6. That leaves 1.8.6 as the one row with neither sign-in
  // nor preview. Sign-in needs exactly three parts, rooms take three or four, and a build that
  // cannot be read gets neither and is held to the preview on Android.
  const Case cases[] = {
      {"1.8.7", true, true, false},
      {"1.9.9", true, true, false},
      {"1.10.0", true, true, false},   // parts compare as numbers
      {"2.0.0", true, true, false},
      {"1.8.6", false, true, false},
      {"1.8.5", false, true, true},
      {"1.8.2", false, true, true},
      {"1.8.1", false, false, true},
      {"1.8.2.4", false, true, true},  // four parts: rooms only
      {"1.9.9.1", false, true, true},
      {"1.9.1000", false, true, true}, // a part of four digits cannot sign in
      {"001.008.007", true, true, false},  // leading zeros do not change the number
      {"1.8.10", true, true, false},
      {"1.8.2.99999999999999999999", false, true, true},  // rooms take parts of any length
      {"1.8.18446744073709551617", false, true, true},     // past 64 bits, still larger than 2
      {"1.7.99999999999999999999", false, false, true},
      {"1.8.02", false, true, true},
      {"1.9", false, false, true},
      {"1.9.9.1.1", false, false, true},
      {"1..9", false, false, true},
      {"1.9.x", false, false, true},
      {"-1.9.9", false, false, true},
      {"", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build);
    EXPECT_EQ(Protocol::build_can_sign_in_with_email(c.build), c.email_sign_in);
    // The row ending in 18446744073709551617 is 2 to the 64 plus 1. Held in 64 bits it would wrap
    // to 1, fall below the 2 of 1.8.2 and lose its rooms, so long parts must be compared without
    // such a conversion.
    EXPECT_EQ(Protocol::build_has_friendly_rooms(c.build), c.friendly_rooms);
    EXPECT_EQ(Protocol::forced_preview("Android", c.build), c.android_preview);
    // The forced preview depends on the platform too: even the empty build is free of it on
    // Windows.
    EXPECT_FALSE(Protocol::forced_preview("Windows", c.build));
  }
}

TEST(Protocol, ClientNumbersAreWholeOnlyWhenFiniteIntegralAndWithinTwoToThe53) {
  // Up to this size a double holds each whole number exactly. The next one, 9007199254740993,
  // would round back to it, so the integer rows need their range check before any conversion to
  // double. The largest uint64_t is there for a similar reason: cast to int64_t it would become -1
  // and look valid.
  const double two53 = 9007199254740992.0;
  struct Case {
    Value value;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {Value(3), 3},
      {Value(3.0), 3},
      {Value(-0.0), 0},
      {Value(-7.0), -7},
      {Value(two53), 9007199254740992},
      {Value(-two53), -9007199254740992},
      {Value(int64_t{9007199254740992}), 9007199254740992},
      {Value(int64_t{9007199254740993}), std::nullopt},
      {Value(int64_t{-9007199254740993}), std::nullopt},
      {Value(uint64_t{18446744073709551615u}), std::nullopt},
      {Value(two53 * 2), std::nullopt},
      {Value(1e300), std::nullopt},
      {Value(3.5), std::nullopt},
      {Value(std::numeric_limits<double>::infinity()), std::nullopt},
      {Value(-std::numeric_limits<double>::infinity()), std::nullopt},
      {Value(std::nan("")), std::nullopt},
      {Value(true), std::nullopt},
      {Value("3"), std::nullopt},
      {Value(), std::nullopt},
      {parse("[3]"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(Protocol::client_int(c.value), c.expected);
  }
  // As they arrive from a client's JSON text.
  EXPECT_EQ(Protocol::client_int(parse("12.0")), 12);
  // The exponent does not matter as long as the value is whole: 1e2 comes out as the integer 100.
  EXPECT_EQ(Protocol::client_int(parse("1e2")), 100);
  // Refused and not rounded down to the allowed 9007199254740992.
  EXPECT_EQ(Protocol::client_int(parse("9007199254740993")), std::nullopt);
}

// Builds a valid object of exactly `size` bytes. The fixed text takes 24 of them, so 2048 gives
// 2024 times "x"; a size below 24 would wrap the unsigned subtraction.
std::string object_of_size(std::size_t size) {
  // {"type":"pong","pad":"xxx…"}
  const std::string head = R"({"type":"pong","pad":")";
  const std::string tail = R"("})";
  return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

TEST(Protocol, ClientFramesHoldOneObjectWithinSizeAndDepth) {
  EXPECT_TRUE(Protocol::decode_client_frame(R"({"type":"pong"})").has_value());
  // The size limit is inclusive: 2048 bytes pass and 2049 do not.
  EXPECT_TRUE(Protocol::decode_client_frame(object_of_size(2048)).has_value());
  EXPECT_FALSE(Protocol::decode_client_frame(object_of_size(2049)).has_value());
  // The outer object counts as a level, so 15 arrays inside it make the 16 that are allowed, and
  // the 16 arrays below make 17.
  std::string deep(15, '[');
  deep = R"({"a":)" + deep + std::string(15, ']') + "}";
  EXPECT_TRUE(Protocol::decode_client_frame(deep).has_value());
  std::string deeper = R"({"a":)" + std::string(16, '[') + std::string(16, ']') + "}";
  EXPECT_FALSE(Protocol::decode_client_frame(deeper).has_value());
  // The first four are valid JSON but not an object. After them come a text that is cut off, a
  // second value behind the first, no text at all, and the byte 0xff, which cannot occur in UTF-8.
  for (const std::string_view refused :
       {std::string_view("[1,2]"), std::string_view("\"text\""), std::string_view("5"), std::string_view("null"),
        std::string_view("{\"type\":"), std::string_view("{} {}"), std::string_view(""),
        std::string_view("{\"type\":\"\xff\"}")}) {
    SCOPED_TRACE(std::string(refused));
    EXPECT_FALSE(Protocol::decode_client_frame(refused).has_value());
  }
}

TEST(Protocol, ServerFramesHoldOneDictionaryWithAType) {
  Value message = parse(R"({"type":"match","n":3,"elapsed":3.0,"rows":[{"a":1}]})");
  const std::string frame = Protocol::encode_server_frame(message);
  const auto decoded = Protocol::decode_server_frame(frame);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, message);
  // The number kinds are checked on their own, because 3 and 3.0 may compare equal: the trip must
  // keep an integer an integer and a float a float.
  EXPECT_TRUE((*decoded)["n"].is_number_integer());
  EXPECT_TRUE((*decoded)["elapsed"].is_number_float());

  for (const char* refused : {R"({"n":1})", R"({"type":5})", R"([{"type":"match"}])", R"("match")"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(Protocol::decode_server_frame(Protocol::encode_server_frame(parse(refused))).has_value());
  }
  // A frame has to be used up exactly: one byte short and one byte over are both refused.
  EXPECT_FALSE(Protocol::decode_server_frame(frame.substr(0, frame.size() - 1)).has_value());
  EXPECT_FALSE(Protocol::decode_server_frame(frame + "x").has_value());
  EXPECT_FALSE(Protocol::decode_server_frame("").has_value());

  // A hostile server: nesting far beyond any message of ours.
  Value deep = parse(R"({"type":"lobby"})");
  Value* cursor = &deep;
  // Each step hangs a new dictionary in the innermost one and moves into it, which gives 61 levels
  // with the outer one.
  for (int i = 0; i < 60; ++i) cursor = &((*cursor)["x"] = make_dict());
  EXPECT_FALSE(Protocol::decode_server_frame(Protocol::encode_server_frame(deep)).has_value());

  Value big = parse(R"({"type":"lobby"})");
  // The pad alone is as long as the limit, so the type and the key names bring the message above
  // it.
  big["pad"] = std::string(Protocol::MAX_SERVER_FRAME, 'x');
  EXPECT_FALSE(Protocol::decode_server_frame(Protocol::encode_server_frame(big)).has_value());
}

TEST(Protocol, ClientFramesAreJsonText) {
  const Value hello = Protocol::greeting();
  // The greeting has no type and still decodes: unlike decode_server_frame, this decoder asks for
  // an object and leaves the type to later checks.
  const auto back = Protocol::decode_client_frame(Protocol::encode_client_frame(hello));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, hello);
}

}  // namespace
}  // namespace velkor
