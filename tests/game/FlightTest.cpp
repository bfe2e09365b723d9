/*
 * Checks the flight rules of eleven kinds of sprite against one table of expected positions. Each
 * kind is wrapped in closures that find its sprite, start a flight and take a step, so one loop
 * can drive scene pieces and a bare sprite alike. For each row the loop places the sprite, starts
 * it, steps it and compares where it stands. The scene and the bare sprite are kept from row to
 * row, so the placing must come before every start.
 */
#include <string>
#include <functional>

#include "game/clips/BookJouka.h"
#include "game/figures/Chara.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using FlightTest = testing::CorePlayTest;

// Every sprite kind flies from (40, 700) toward (500, 300); the table holds where it stands
// after its start and a number of further steps. The board piece makes its first step as it
// starts; the others start where they stand.
TEST_F(FlightTest, EveryKindStepsByItsOwnRule) {
  struct Kind {
    const char* name;
    std::function<platform::DisplayObject&()> sprite;
    std::function<void(double, double)> start;
    std::function<void()> step;
  };
  // The sprites of features the scene does not run yet fly on a bare sprite by their rule.
  platform::Clip bare;
  Flight flight;
  // The rule is captured by value because it is a parameter that ends with this call, while the
  // returned closures run later. The bare sprite and the flight are captured by reference and must
  // outlive the kinds.
  auto byRule = [&](const char* name, Flight::Rule rule) {
    return Kind{name, [&]() -> platform::DisplayObject& { return bare; },
                [&, rule](double x, double y) { flight.start(bare, x, y, rule); }, [&] { flight.step(bare); }};
  };
  std::vector<Kind> kinds = {
      {"kinoko", [&]() -> platform::DisplayObject& { return *scene->board().kinoko[1][1]; },
       [&](double x, double y) { scene->board().startKinokoFlight(x, y, 1, 1); }, [&] { scene->board().stepKinokoFlight(1, 1); }},
      {"kinokoGuide", [&]() -> platform::DisplayObject& { return *scene->board().kinoko[1][2]; },
       [&](double x, double y) {
         // The guide state must be set before the start, which already makes the first step. The
         // array is indexed [y][x] but the calls take x first, so [1][2] and (2, 1) are the same
         // tile.
         scene->carry().kinokoMergeGuideEvent[1][2] = MainScene::GUIDE_LEAN;
         scene->board().startKinokoFlight(x, y, 2, 1);
       },
       [&] { scene->board().stepKinokoFlight(2, 1); }},
      {"kinokoMergeTemp", [&]() -> platform::DisplayObject& { return *scene->board().kinokoMergeTemp[1][1]; },
       [&](double x, double y) { scene->merge().startKinokoMergeTempFlight(x, y, 1, 1); },
       [&] { scene->merge().stepKinokoMergeTempFlight(1, 1); }},
      {"bookJouka", [&]() -> platform::DisplayObject& { return *scene->book().bookJouka[1]; },
       [&](double x, double y) { scene->book().startBookJoukaFlight(x, y, 1); }, [&] { scene->book().stepBookJoukaFlight(1); }},
      {"chara", [&]() -> platform::DisplayObject& { return *scene->lineup().chara[1]; },
       [&](double x, double y) { scene->lineup().startCharaFlight(x, y, 1); }, [&] { scene->lineup().stepCharaFlight(1); }},
      {"kinokoGomi", [&]() -> platform::DisplayObject& { return *scene->kinokoGomi2; },
       [&](double x, double y) { scene->snail().startKinokoGomiFlight(x, y); }, [&] { scene->snail().stepKinokoGomiFlight(); }},
      byRule("kinokoReward", Flight::KINOKO_HOUSYUU),
      byRule("orderChara", Flight::ORDER_CHARA),
      byRule("yubi", Flight::YUBI),
      byRule("orderEne", Flight::ORDER_ENE),
      byRule("spoTicketMC", Flight::SPO_TICKET_MC),
  };
  struct Row {
    std::string kind;
    int steps;
    double x, y;
  };
  // A kinoko covers 0.4 of the remaining way per step: its start gives x = 40 + 0.4 * 460 = 224,
  // and two more steps leave 460 * 0.216 = 99.36 to go, so 400.64. The guide covers a fixed
  // twelfth of the whole way, 38.33 in x. A chara moves 5 units along the line per step, whatever
  // the distance.
  const Row rows[] = {
      {"kinoko", 0, 224, 540},
      {"kinoko", 2, 400.64, 386.4},
      {"kinoko", 6, 487.122944, 311.19744},
      {"kinokoGuide", 0, 78.3333333, 666.666667},
      {"kinokoGuide", 2, 155, 600},
      {"kinokoGuide", 6, 308.333333, 466.666667},
      {"kinokoReward", 1, 86, 660},
      {"kinokoReward", 3, 164.66, 591.6},
      {"kinokoReward", 7, 279.983426, 491.31876},
      {"kinokoMergeTemp", 0, 224, 540},
      {"kinokoMergeTemp", 2, 400.64, 386.4},
      {"kinokoMergeTemp", 6, 487.122944, 311.19744},
      {"bookJouka", 0, 40, 700},
      {"bookJouka", 2, 190.696, 568.96},
      {"bookJouka", 6, 360.156931, 421.602669},
      {"chara", 0, 40, 700},
      {"chara", 2, 47.5460552, 693.438213},
      {"chara", 6, 62.6381657, 680.314639},
      {"orderChara", 0, 40, 700},
      {"orderChara", 2, 47.5460552, 693.438213},
      {"orderChara", 6, 62.6381657, 680.314639},
      {"kinokoGomi", 0, 40, 700},
      {"kinokoGomi", 2, 334.4, 444},
      {"kinokoGomi", 6, 478.53824, 318.6624},
      {"yubi", 0, 40, 700},
      {"yubi", 2, 274.6, 496},
      {"yubi", 6, 445.88146, 347.0596},
      {"orderEne", 0, 40, 700},
      {"orderEne", 2, 167.65, 589},
      {"orderEne", 6, 326.511223, 450.859806},
      {"spoTicketMC", 0, 40, 700},
      {"spoTicketMC", 2, 167.65, 589},
      {"spoTicketMC", 6, 326.511223, 450.859806},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind + " after " + std::to_string(row.steps));
    const Kind* kind = nullptr;
    for (const Kind& k : kinds) {
      if (row.kind == k.name) kind = &k;
    }
    // A kind name missing from the list ends the test here, before the null pointer is followed.
    ASSERT_NE(kind, nullptr);
    auto& sprite = kind->sprite();
    sprite.x = 40;
    sprite.y = 700;
    kind->start(500, 300);
    for (int i = 0; i < row.steps; ++i) kind->step();
    // The table is rounded to nine digits, an error of up to 5e-7, which the tolerance has to
    // cover.
    EXPECT_NEAR(sprite.x, row.x, 1e-6);
    EXPECT_NEAR(sprite.y, row.y, 1e-6);
  }
}

}  // namespace
}  // namespace mellowcap
