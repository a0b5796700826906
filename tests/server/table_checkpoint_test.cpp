// Bringing a saved table state up to date by copying only what differs must
// leave exactly the source, with every value's kind kept.
#include "server/table_checkpoint.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/bytes.h"

namespace velkor {
namespace {

Value seat(int gold) {
  return {{"gold", gold}, {"hand", Value::array({"a", "b"})}, {"rate", 1.5}, {"key", Value::binary(Bytes(4, 9))}};
}

Value state_of(int gold) { return {{"id", "t1"}, {"phase", "shop"}, {"seats", Value::array({seat(gold), seat(1)})}}; }

struct Case {
  const char* name;
  Value before;
  Value after;
};

TEST(TableCheckpoint, CopyingWhatChangedLeavesExactlyTheSource) {
  Value reordered = make_dict();
  reordered["phase"] = "shop";
  reordered["id"] = "t1";
  reordered["seats"] = state_of(5)["seats"];
  Value whole = state_of(5);
  whole["seats"][0]["gold"] = 5.0;  // a real where a whole number was
  Value grown = state_of(5);
  grown["seats"].push_back(seat(2));
  Value keyed = state_of(5);
  keyed["seats"][1]["key"] = Value::binary(Bytes(4, 1));
  Value extra = state_of(5);
  extra["turn"] = 2;
  const std::vector<Case> cases = {
      {"unchanged", state_of(5), state_of(5)},
      {"one leaf", state_of(5), state_of(6)},
      {"keys in another order", state_of(5), reordered},
      {"a number's kind", state_of(5), whole},
      {"a longer array", state_of(5), grown},
      {"a shorter array", grown, state_of(5)},
      {"a byte array", state_of(5), keyed},
      {"a key added", state_of(5), extra},
      {"a key removed", extra, state_of(5)},
      {"another kind of value", state_of(5), Value::array({1, 2})},
      {"from nothing", make_dict(), state_of(5)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Value out = test.before;
    TableCheckpoint::copy_changed(out, test.after);
    EXPECT_EQ(out, test.after);
    EXPECT_EQ(out.dump(), test.after.dump());  // key order and number kinds as well
  }
}

}  // namespace
}  // namespace velkor
