#pragma once

#include <string>

namespace velkor::test {

// A self-signed certificate and its key in PEM, made in memory for one test
// run and never stored. `subject_alt_names` in OpenSSL's notation, e.g.
// "DNS:localhost,IP:127.0.0.1".
struct TestCertificate {
  std::string certificate_pem;
  std::string key_pem;

  static TestCertificate make(const std::string& subject_alt_names);
};

}  // namespace velkor::test
