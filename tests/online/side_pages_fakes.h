#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "online/clan_page.h"
#include "online/recovery_page.h"
#include "online/review_page.h"
#include "online/season_page.h"
#include "online/side_pages.h"

namespace velkor::test {

// Side pages that record what the online screen told them, one line per
// call ("setup profile", "progress_error Нет связи с сервером.", ...), and
// whose signals the tests emit by hand.
class FakeSeasonView : public SeasonPage {
 public:
  FakeSeasonView() : SeasonPage("FakeSeason") {}
  void setup(std::string_view nick, const Value& source_in, std::string_view section_in, bool finished) override {
    source = source_in;
    _section = section_in;
    // For example, nick "Странник", section "month" and finished true leave the line "setup
    // Странник month finished"; without finished the last word is dropped.
    calls.push_back("setup " + std::string(nick) + " " + _section + (finished ? " finished" : ""));
  }
  void choose(std::string_view section_in) override {
    _section = section_in;
    calls.push_back("choose " + _section);
  }
  std::string section() const override { return _section; }
  void choose_mode(std::string_view mode) override { calls.push_back("choose_mode " + std::string(mode)); }
  void refresh(const Value& msg) override {
    // The message is kept whole here, while the call list gets just the word, so tests can check
    // the order and the content apart.
    refreshed.push_back(msg);
    calls.emplace_back("refresh");
  }
  // Asks for an update until the first refresh() arrives and never after it, whatever the data or
  // its revision.
  bool needs_update(const Value& /*data*/) const override { return refreshed.empty(); }
  void try_on(int index, std::string_view id) override {
    calls.push_back("try_on " + std::to_string(index) + " " + std::string(id));
  }
  void progress_result(const Value& progress) override { calls.push_back("progress_result " + progress.dump()); }
  void progress_error(std::string_view message) override { calls.push_back("progress_error " + std::string(message)); }
  // Mail results go to their own list and add no line to calls, so a test has to look for them in
  // mails.
  void mail_result(const Value& result) override { mails.push_back(result); }
  void frame_error(std::string_view message) override { calls.push_back("frame_error " + std::string(message)); }
  void months_failed() override { calls.emplace_back("months_failed"); }

  Value source;
  std::vector<std::string> calls;
  std::vector<Value> refreshed;
  std::vector<Value> mails;

 private:
  std::string _section;
};

// The lobby and section hold the latest setup(), while refreshes and errors are kept apart, each
// in its own list.
class FakeClanView : public ClanPage {
 public:
  FakeClanView() : ClanPage("FakeClan") {}
  void setup(const Value& lobby_in, std::string_view section_in) override {
    lobby = lobby_in;
    section = section_in;
  }
  void refresh(const Value& msg) override { refreshed.push_back(msg); }
  void error(std::string_view message) override { errors.emplace_back(message); }

  Value lobby;
  std::string section;
  std::vector<Value> refreshed;
  std::vector<std::string> errors;
};

class FakeReviewDialog : public ReviewPage {
 public:
  FakeReviewDialog() : ReviewPage("FakeReview") {}
  void setup(std::string_view kind_in, std::string_view initial_in) override {
    // The views are copied into strings, so the fields stay valid after the caller's text is gone.
    // The same holds for the other fakes.
    kind = kind_in;
    initial = initial_in;
  }
  void answer(const Value& reply) override { answers.push_back(reply); }

  std::string kind;
  std::string initial;
  std::vector<Value> answers;
};

class FakeRecoveryDialog : public RecoveryPage {
 public:
  FakeRecoveryDialog() : RecoveryPage("FakeRecovery") {}
  void setup(std::string_view address_in, std::string_view nick_in, bool mail) override {
    address = address_in;
    nick = nick_in;
    mail_enabled = mail;
  }
  void result(const Value& msg) override { results.push_back(msg); }
  // Resets are only counted; the address, nick and results stay, so a test can still read them
  // afterwards.
  void reset() override { ++resets; }

  std::string address;
  std::string nick;
  bool mail_enabled = false;
  std::vector<Value> results;
  int resets = 0;
};

// Installs the fakes for one test.
class FakeSidePages {
 public:
  // The factories stand in the order season, clan, review, recovery. Each call makes a new fake,
  // so nothing recorded carries over from one opened page to the next.
  FakeSidePages()
      : _installed({[] { return std::make_unique<FakeSeasonView>(); }, [] { return std::make_unique<FakeClanView>(); },
                    [] { return std::make_unique<FakeReviewDialog>(); },
                    [] { return std::make_unique<FakeRecoveryDialog>(); }}) {}

 private:
  // The scope lives as long as this object, so a test keeps the object alive for as long as pages
  // may be opened.
  SidePages::Scope _installed;
};

}  // namespace velkor::test
