#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/Pro.h"

namespace mellowcap {
namespace {

class MainInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { Main::resetInstanceForTest(); }
  void TearDown() override { Main::resetInstanceForTest(); }
};

TEST_F(MainInstanceTest, FirstObjectIsTheInstanceAndASecondBuildsNothing) {
  EXPECT_EQ(Main::getInstance(), nullptr);
  Main first;
  EXPECT_EQ(Main::getInstance(), &first);
  EXPECT_NE(first.pro, nullptr);
  Main second;
  EXPECT_EQ(Main::getInstance(), &first);
  EXPECT_EQ(second.pro, nullptr);
}

TEST_F(MainInstanceTest, SettingsHaveTheirValues) {
  Main main;
  EXPECT_EQ(main.appID, 154);
  EXPECT_EQ(main.appPrefix, "ruvo");
  EXPECT_EQ(main.push_app_id, "qf-ruvo");
  EXPECT_EQ(main.fps, 24);
  EXPECT_EQ(main.rebootMinutes, 15u);
  EXPECT_EQ(main.displayHeightMax, 1270);
  EXPECT_EQ(main.chudanFlg, 0);
  EXPECT_FALSE(Main::TEST_FLAG);
}

TEST_F(MainInstanceTest, StdYFollowsTheVisibleHeightDownToTheCap) {
  Main main;
  struct Case {
    int height;
    int stdY;
  } cases[] = {{1120, 0}, {1137, -8}, {1138, -9}, {1270, -75}, {1400, -75}, {1000, 60}};
  for (const Case& c : cases) {
    main.displayHeight = c.height;
    EXPECT_EQ(main.pro->getStdY(), c.stdY) << c.height;
  }
  main.displayWidth = 840;
  EXPECT_EQ(main.pro->getStdX(), -100);
  main.displayWidth = 1000;
  EXPECT_EQ(main.pro->getStdX(), -120);
}

}  // namespace
}  // namespace mellowcap
