/*
 * Checks how an address string is split into the parts needed to connect and to write a request,
 * and that malformed text yields no value instead of a partly filled one.
 */
#include "net/transport/endpoint_url.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(EndpointUrl, ReadsSchemeHostPortAndTarget) {
  struct Case {
    const char* text;
    const char* host;
    uint16_t port;
    const char* target;
    bool secure;
    const char* host_header;
  };
  // Without a port, ws gets 80 and wss or https gets 443, and the host header then omits it. IPv6
  // brackets are stripped from the host but kept in the header. A query without a path gains a
  // leading slash: "?x=1" becomes "/?x=1".
  const Case cases[] = {
      {"ws://127.0.0.1:8787", "127.0.0.1", 8787, "/", false, "127.0.0.1:8787"},
      {"ws://example.org", "example.org", 80, "/", false, "example.org"},
      {"wss://play.example.org/socket", "play.example.org", 443, "/socket", true, "play.example.org"},
      {"wss://[::1]:9000/a", "::1", 9000, "/a", true, "[::1]:9000"},
      {"https://store.example.org/verify?id=7", "store.example.org", 443, "/verify?id=7", true,
       "store.example.org"},
      {"https://h:8443?x=1", "h", 8443, "/?x=1", true, "h:8443"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto url = EndpointUrl::parse(c.text);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->host(), c.host);
    EXPECT_EQ(url->port(), c.port);
    EXPECT_EQ(url->target(), c.target);
    EXPECT_EQ(url->secure(), c.secure);
    EXPECT_EQ(url->host_header(), c.host_header);
  }
}

TEST(EndpointUrl, RefusesMalformedAddresses) {
  // Port 0 and 65536 lie just outside the valid range. A space or line break in the target would
  // corrupt the request line it is written into.
  for (const char* text : {"", "127.0.0.1:8787", "http://example.org", "ws://", "ws://:80", "ws://host:0",
                           "ws://host:65536", "ws://host:", "ws://user@host", "ws://host/a b",
                           "ws://host/a\nb", "ws://[::1", "ws://[nothex]:80", "ws://host#frag",
                           "ws://ho$t"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(EndpointUrl::parse(text).has_value());
  }
}

TEST(EndpointUrl, TellsAddressesFromNames) {
  // Brackets do not hide an IPv6 address, and localhost counts as a name.
  EXPECT_TRUE(EndpointUrl::parse("ws://127.0.0.1")->host_is_address());
  EXPECT_TRUE(EndpointUrl::parse("ws://[::1]")->host_is_address());
  EXPECT_FALSE(EndpointUrl::parse("ws://localhost")->host_is_address());
}

}  // namespace
}  // namespace velkor
