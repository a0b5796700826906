#include "app/online_seams.h"

#include <memory>
#include <string>

#include "online/training_link.h"
#include "team/team_training.h"

namespace velkor {

namespace {

// The practice table of the team mode behind the online screen's link.
class PracticeTable : public TrainingLink {
 public:
  Value start(std::string_view nickname, int64_t seed, bool animated) override {
    return _training.start(std::string(nickname), seed, animated);
  }
  Value poll(double delta) override { return _training.poll(delta); }
  Value submit(std::string_view verb, const Value& value) override { return _training.submit(verb, value); }

 private:
  TeamTraining _training;
};

}  // namespace

void OnlineSeams::install() {
  TrainingLink::install([] { return std::make_unique<PracticeTable>(); });
}

}  // namespace velkor
