/*
 * Checks the short card summaries against the catalog, then the tips and recommendations made from
 * a seat's cards, gold and offers. tip explains one offer by index and recommended picks an index
 * from the row. When there is nothing to say, including a null session, they answer with an empty
 * string and −1.
 */
#include "guide/skill_guide.h"

#include <set>

#include "catalog/fork_paths.h"
#include "guide_fixture.h"

namespace velkor {
namespace {

using test::GuideFixture;

TEST(SkillGuideTest, CardsRowsHaveTheirShape) {
  std::set<std::string_view> ids;
  for (const auto& row : SkillGuide::CARDS) {
    EXPECT_TRUE(GameDatabase::has_skill(row.id)) << row.id;
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    const std::string role(row.role);
    const auto words = std::count(role.begin(), role.end(), ' ') + 1;
    EXPECT_TRUE(words >= 1 && words <= 3) << row.id;
    const std::string effect(row.effect);
    EXPECT_EQ(effect.back(), '.') << row.id;
    EXPECT_LE(std::count(effect.begin(), effect.end(), '.'), 2) << row.id;
    EXPECT_EQ(effect.find('%'), std::string::npos) << row.id;
  }
  // The rows are known skills without duplicates, so equal sizes prove that the table covers the
  // whole catalog.
  EXPECT_EQ(ids.size(), GameDatabase::skills().size());
  EXPECT_EQ(SkillGuide::summary("poison_dart").role, "Яд");
  EXPECT_TRUE(SkillGuide::summary("nothing").role.empty());
  EXPECT_EQ(SkillGuide::bonus("necro", 6), "2 духа примут до 25% прямого урона");
  EXPECT_EQ(SkillGuide::bonus("fire", 3), "");
}

TEST(SkillGuideTest, DetailIsTheForkedSentence) {
  // Path 0 means none chosen, and at three stars the detail text then reads path 1. The multiplier
  // is 1.0 because fork values already include the growth.
  EXPECT_EQ(SkillGuide::detail("fire_ember", 3, 0), SkillNotes::_effect(ForkPaths::skill("fire_ember", 3, 1), 1.0));
  EXPECT_EQ(SkillGuide::detail("nothing"), "");
}

class SkillGuideSession : public GuideFixture {};

TEST_F(SkillGuideSession, TipsNameTheTierAnOfferReaches) {
  // Five owned cards plus the offered one reach tier 6, so the tip names that tier and its bonus.
  own(cards("fire", 5));
  const std::string sixth = cards("fire", 1, 5).front();
  offer({sixth});
  EXPECT_EQ(SkillGuide::tip(&game, 0),
            GameDatabase::school_name("fire") + " 6/6 · " + SkillGuide::bonus("fire", 6));
  seat().gold = 0;
  EXPECT_EQ(SkillGuide::tip(&game, 0), "");  // cannot be afforded
  seat().gold = 100;
  own(cards("fire", 1, 5));
  offer({cards("fire", 1, 6).front()});
  EXPECT_EQ(SkillGuide::tip(&game, 0), "");  // 6 to 7 reaches nothing
  EXPECT_EQ(SkillGuide::tip(nullptr, 0), "");
  EXPECT_EQ(SkillGuide::tip(&game, 5), "");
}

TEST_F(SkillGuideSession, FirstPurchaseFollowsTheOpeningOrder) {
  // The seat owns nothing yet, so the opening order decides and puts blood_feast first.
  offer({"tactics_stance", "blood_feast", "shadow_backstab"});
  EXPECT_EQ(SkillGuide::recommended(&game), 1);
  // The hero's own school (ignis: fire) weighs more than the opening order.
  offer({"blood_feast", "fire_ember"});
  EXPECT_EQ(SkillGuide::recommended(&game), 1);
  // A pinned plan's pick weighs most.
  ComboRoute route;
  route.picks = {0};
  route.pinned = true;
  // The fire card at index 1 has the own-school weight, and the pinned pick at index 0 must still
  // beat it.
  offer({"shadow_backstab", "fire_ember"});
  EXPECT_EQ(SkillGuide::recommended(&game, route), 0);
  // A lone offer is not recommended by default; −1 means that no card stands out.
  offer({"velkor_echo"});
  EXPECT_EQ(SkillGuide::recommended(&game), -1);
  EXPECT_EQ(SkillGuide::recommended(nullptr), -1);
}

TEST_F(SkillGuideSession, LaterPurchasesNeedATierOrACombo) {
  own(cards("fire", 2));
  own(cards("ice", 1));
  offer({cards("fire", 1, 2).front(), cards("ice", 1, 1).front()});
  // The third fire point reaches no tier; the second ice point does.
  EXPECT_EQ(SkillGuide::recommended(&game), 1);
  offer({cards("fire", 1, 2).front()});
  EXPECT_EQ(SkillGuide::recommended(&game), -1);
}

}  // namespace
}  // namespace velkor
