// Whom a connection speaks for behind the operator's reverse proxy.
#include <gtest/gtest.h>

#include "server/client_address.h"

namespace velkor {
namespace {

TEST(ClientAddress, TheLastHopOfALoopbackProxyIsTheClient) {
  struct Case {
    const char* name;
    const char* peer;
    // The X-Forwarded-For value; an empty string stands for an absent field and lets Forwarded be
    // read.
    const char* forwarded_for;
    const char* forwarded;
    const char* client;
  };
  const Case cases[] = {
      {"no fields", "127.0.0.1", "", "", "127.0.0.1"},
      {"one hop", "127.0.0.1", "203.0.113.7", "", "203.0.113.7"},
      {"the last of several hops", "127.0.0.1", "10.1.1.1, 198.51.100.2 ,203.0.113.7", "", "203.0.113.7"},
      {"a client's own words before the proxy's", "127.0.0.1", "6.6.6.6, 203.0.113.7", "", "203.0.113.7"},
      {"with a port", "127.0.0.1", "203.0.113.7:51234", "", "203.0.113.7"},
      {"IPv6", "::1", "2001:DB8::7", "", "2001:db8::7"},
      {"IPv6 in brackets with a port", "127.0.0.1", "[2001:db8::7]:443", "", "2001:db8::7"},
      {"quoted", "127.0.0.1", "\"203.0.113.7\"", "", "203.0.113.7"},
      {"IPv4 mapped into IPv6", "127.0.0.1", "::ffff:203.0.113.7", "", "203.0.113.7"},
      {"Forwarded without X-Forwarded-For", "127.0.0.1", "", "for=192.0.2.60;proto=https;by=203.0.113.43",
       "192.0.2.60"},
      {"Forwarded, last element, quoted IPv6 with a port", "127.0.0.1", "",
       "for=192.0.2.43, For=\"[2001:db8:cafe::17]:4711\"", "2001:db8:cafe::17"},
      {"X-Forwarded-For comes first", "127.0.0.1", "203.0.113.7", "for=192.0.2.60", "203.0.113.7"},
      {"another peer's fields are its own words", "198.51.100.9", "203.0.113.7", "for=192.0.2.60", "198.51.100.9"},
      {"a private peer is no proxy either", "10.0.0.2", "203.0.113.7", "", "10.0.0.2"},
      // Junk: the fields are ignored and the peer stays.
      {"a name", "127.0.0.1", "client.example.org", "", "127.0.0.1"},
      {"unknown", "127.0.0.1", "unknown", "", "127.0.0.1"},
      {"an empty last hop", "127.0.0.1", "203.0.113.7,", "", "127.0.0.1"},
      {"a bad port", "127.0.0.1", "203.0.113.7:http", "", "127.0.0.1"},
      {"a long port", "127.0.0.1", "203.0.113.7:123456", "", "127.0.0.1"},
      {"an open bracket", "127.0.0.1", "[2001:db8::7", "", "127.0.0.1"},
      {"IPv4 in brackets", "127.0.0.1", "[203.0.113.7]", "", "127.0.0.1"},
      {"an unbalanced quote", "127.0.0.1", "\"203.0.113.7", "", "127.0.0.1"},
      {"a zone", "127.0.0.1", "fe80::1%eth0", "", "127.0.0.1"},
      {"junk in X-Forwarded-For does not fall back", "127.0.0.1", "junk", "for=192.0.2.60", "127.0.0.1"},
      {"an obfuscated node", "127.0.0.1", "", "for=_hidden", "127.0.0.1"},
      {"Forwarded without for", "127.0.0.1", "", "proto=https;by=203.0.113.43", "127.0.0.1"},
      {"Forwarded with two for", "127.0.0.1", "", "for=192.0.2.1;for=192.0.2.2", "127.0.0.1"},
      {"Forwarded without a value", "127.0.0.1", "", "for", "127.0.0.1"},
  };
  for (const Case& c : cases) {
    // A mismatch does not end the loop, so the trace tells which row failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClientAddress::of(c.peer, WsChannel::ProxyFields{c.forwarded_for, c.forwarded}), c.client);
  }
}

}  // namespace
}  // namespace velkor
