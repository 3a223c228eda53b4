#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/korvan_mod.h"

namespace mc {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(*mod_); }
  std::unique_ptr<KORVAN_MOD> mod_ = std::make_unique<KORVAN_MOD>();
};

TEST_F(TablesTest, AngleTablesUseTheGamesOwnPi) {
  struct Case { int a; double sin, cos; };
  const Case cases[] = {
      {0, 0.0, 1.0},
      {480, 0.999999998927, 0.000046326795},
      {960, 0.000092653590, -0.999999995708},
      {1920, -0.000185307179, 0.999999982831},
      {160, 0.499986626547, 0.866033124814},
      {-160, -0.499986626547, 0.866033124814},
      // The last entry: a forward step at the largest turned angle reads it.
      {2400, 0.999999973173, 0.000231633972},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(mod_->SinTable(c.a), c.sin, 5e-13) << c.a;
    EXPECT_NEAR(mod_->CosTable(c.a), c.cos, 5e-13) << c.a;
  }
  EXPECT_EQ(mod_->SinTable(0), 0.0);
  EXPECT_EQ(mod_->CosTable(0), 1.0);
  EXPECT_EQ(mod_->SinTable(160), -mod_->SinTable(-160));
}

TEST_F(TablesTest, EachAngleEntryIsTheOneBeforeTurnedByOneUnit) {
  // Checked by the angle-addition rule rather than by the table's own
  // formula, so a gap, a repeated or zeroed entry, a mirrored half, a sine
  // and cosine taken from different angles, or a wrong unit anywhere from
  // -160 to 2400 shows up here.
  const double one_unit = 0.1875 * 3.1415 / 180;  // radians on the game's scale
  const double cos_unit = std::cos(one_unit);
  const double sin_unit = std::sin(one_unit);
  for (int a = AngleTable::kLow; a <= AngleTable::kHigh; ++a) {
    const double s = mod_->SinTable(a);
    const double c = mod_->CosTable(a);
    ASSERT_TRUE(std::isfinite(s) && std::isfinite(c)) << a;
    ASSERT_LE(std::abs(s), 1.0) << a;
    ASSERT_LE(std::abs(c), 1.0) << a;
    ASSERT_NEAR(s * s + c * c, 1.0, 1e-15) << a;
    if (a == AngleTable::kLow) continue;
    const double s0 = mod_->SinTable(a - 1);
    const double c0 = mod_->CosTable(a - 1);
    ASSERT_NEAR(s, s0 * cos_unit + c0 * sin_unit, 1e-13) << a;
    ASSERT_NEAR(c, c0 * cos_unit - s0 * sin_unit, 1e-13) << a;
  }
  EXPECT_EQ(AngleTable::kLow, -160);
  EXPECT_EQ(AngleTable::kHigh, 2400);
}

TEST_F(TablesTest, HeightsRoundHalvesToEven) {
  struct Case { int n; Integer h; };
  const Case cases[] = {{1, 4144}, {2, 2072}, {3, 1381}, {5, 829}, {32, 130}, {34, 122}, {35, 118},
                        {37, 112}, {100, 41}, {224, 18}, {370, 11}, {1184, 4}, {1850, 2}};
  for (const Case& c : cases) EXPECT_EQ(mod_->HeightTable(c.n), c.h) << c.n;
}

TEST_F(TablesTest, BandsAreHundredStepsWithTheLastOpenEnded) {
  struct Case { int n; Integer band; };
  const Case cases[] = {{1, 0},     {100, 0},   {101, 100}, {200, 100}, {201, 200}, {300, 200},
                        {301, 300}, {400, 300}, {401, 400}, {1110, 400}, {1850, 400}};
  for (const Case& c : cases) EXPECT_EQ(mod_->BandTable(c.n), c.band) << c.n;
  for (int n = 1; n <= 1850; ++n) ASSERT_EQ(mod_->BandTable(n), std::min(400, (n - 1) / 100 * 100)) << n;
}

TEST_F(TablesTest, LoopVariablesEndOnePastTheirLastValues) {
  EXPECT_EQ(mod_->LoopIndex, 1851);
  EXPECT_EQ(mod_->BandNumber, 6);
}

}  // namespace
}  // namespace mc
