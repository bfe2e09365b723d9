#pragma once
#include <algorithm>
#include <array>
#include <string_view>

namespace mellowcap {

// Every fixed number of the main scene: board geometry and tile addressing, book ranks, sprayer,
// kinds and unlocks, fever, orders, snail and dropper, time away, pools, achievements, money,
// lineup tables, the button codes latched by the scene's handlers, the per-tile merge states and
// the tutorial bits. MainScene derives from this class, so the game reaches them as
// MainScene::KINOKO_MAX and so on; code that needs a constant without the scene (the data tables,
// the picture sets) includes this header alone.
class MainSceneConst {
 public:
  // ---- Board geometry and tile addressing -------------------------------------------------
  // Tiles are addressed [row y][column x], both 1..5; every per-tile grid is 6 × 6 with row 0
  // and column 0 left empty.
  static constexpr int MAP_X_MAX = 5;
  static constexpr int MAP_Y_MAX = 5;
  static constexpr double MAP_X_INIT = 254;  // centre of the tile at row 1, column 1
  static constexpr double MAP_Y_INIT = 418;
  static constexpr double MAP_CELL_X = 79.1;  // step from one column to the next
  static constexpr double MAP_CELL_Y = 25;
  static constexpr double MAP_NEXT_LANE_CELL_X = -45.7;  // step from one row to the next
  static constexpr double MAP_NEXT_LANE_CELL_Y = 63.9;
  static constexpr int TILE_KEY_MAX = MAP_X_MAX * MAP_Y_MAX;  // keys 1..25

  // Tile key (y - 1) × 5 + x: the tap tag of a board piece and the index of the board's save
  // vectors.
  static constexpr int tileKey(int x, int y) { return (y - 1) * MAP_X_MAX + x; }
  static constexpr int tileKeyX(int key) { return (key - 1) % MAP_X_MAX + 1; }
  static constexpr int tileKeyY(int key) { return (key - tileKeyX(key)) / MAP_X_MAX + 1; }
  static constexpr bool isOnBoard(int x, int y) {
    return x >= 1 && x <= MAP_X_MAX && y >= 1 && y <= MAP_Y_MAX;
  }
  // Stage position of a tile's centre: the board is slanted, a row runs down to the right and
  // the next row starts down to the left.
  static constexpr double cellPosX(int x, int y) {
    return MAP_X_INIT + (y - 1) * MAP_NEXT_LANE_CELL_X + (x - 1) * MAP_CELL_X;
  }
  static constexpr double cellPosY(int x, int y) {
    return MAP_Y_INIT + (y - 1) * MAP_NEXT_LANE_CELL_Y + (x - 1) * MAP_CELL_Y;
  }
  // Neighbours are always visited up, right, down, left.
  static constexpr std::array<int, 4> NEIGHBOUR_DX = {0, 1, 0, -1};
  static constexpr std::array<int, 4> NEIGHBOUR_DY = {-1, 0, 1, 0};

  // ---- Book ranks and moss ----------------------------------------------------------------
  static constexpr int BOOK_RANK_MAX = 24;
  static constexpr int MAP_MAX_BOOK_RANK = 14;  // whole board open; above it the sprayer grows
  static constexpr int MAP_DATA_BLOCK_ROWS = MAP_Y_MAX + 2;  // lines per book rank in mapData
  // Moss patches cleared as the book rank passes each of ranks 1..13 (36 in all).
  static constexpr std::array<int, 14> KOKE_MAX = {0, 3, 3, 3, 2, 4, 3, 3, 3, 3, 3, 2, 2, 2};
  static constexpr int KOKE_TOTAL = 36;

  // ---- Sprayer ----------------------------------------------------------------------------
  static constexpr int KIRIFUKI_MAX = 40;
  static constexpr int KIRIFUKI_KAIFUKU_MOKUHYOU_TIME = 900;
  static constexpr int KIRIFUKI_KAIFUKU_TIME = 2;
  static constexpr int KIRIFUKI_TICKET_MAX = 99;
  // Sprayer capacity at a book rank: 40, one more for each rank above 14.
  static constexpr int kirifukiMaxOf(int bookRank) {
    return KIRIFUKI_MAX + std::max(0, bookRank - MAP_MAX_BOOK_RANK);
  }

  // ---- Kinds, unlocks and the spawn window -----------------------------------------------
  static constexpr int KINOKO_MAX = 200;
  static constexpr int ENDING1_KINOKO_MAX = 99;
  static constexpr int PAGE_CHARA_MAX = 5;
  static constexpr int FEVER_KAIHOU_KINOKO_MAX_RANK = 3;
  static constexpr int ORDER_KAIHOU_KINOKO_MAX_RANK = 6;
  static constexpr int SPO_KAIHOU_KINOKO_MAX_RANK = 8;
  static constexpr int INTER_KINOKO_MAX_RANK_MIN = 3;
  static constexpr int DOUGA_INTER_INTERVAL = 30;

  // ---- Fever ------------------------------------------------------------------------------
  static constexpr int FEVER_TIME_MIN = 30;
  static constexpr int FEVER_TIME_MAX = 60;
  static constexpr int FEVER_INTERVAL_MAX = 3599;
  static constexpr int FEVER_DOUGA_INTERVAL_MAX = 3300;
  static constexpr int FEVER_EF_MAX = 24;
  static constexpr int FEVER_EF_TIME = 6;  // frames
  // Fever length at a book rank: 30 s, 5 s more per rank, at most 60 s.
  static constexpr int feverTimeOf(int bookRank) {
    return std::min(FEVER_TIME_MAX, FEVER_TIME_MIN + 5 * (bookRank - 1));
  }

  // ---- Orders and customers ---------------------------------------------------------------
  static constexpr int ORDER_CHARA_PICTURE_MAX = 5;
  static constexpr int ORDER_KINOKO_MAX = 6;
  static constexpr int ORDER_HOUSYUU_TIME = 4;  // hours of best income an order pays
  static constexpr int ORDER_INTERVAL_MAX = 3599;
  static constexpr int ORDER_CANCEL_INTERVAL_MAX = 300;
  static constexpr int ORDER_ENE_MAX = 6;
  static constexpr int ORDER_CHARA_TIME = 1800;
  static constexpr std::array<int, 6> ORDER_CHARA_FRIEND_POINT_MAX = {0, 8, 8, 8, 8, 8};
  static constexpr double ORDER_CHARA_INIT_X = -58;
  static constexpr double ORDER_CHARA_INIT_Y = 307;
  static constexpr double ORDER_CHARA_MOKUHYOU_X = 164;
  static constexpr double ORDER_CHARA_MOKUHYOU_Y = 388;
  static constexpr double CHARA_MOVE = 5;
  // Downward shift of the order details frame, by the shown frame 0..21 of the fever mark.
  static constexpr std::array<double, 22> ORDER_SYOUSAI_WAKU_MOVE_Y = {
      0,     90.05, 0,     11.65, 23.3, 34.9,  46.55, 58.2,  69.8, 81.45, 93.05,
      92.3,  91.5,  90.75, 90.05, 77.2, 64.35, 51.5,  38.6,  25.75, 12.9, 0};
  // Reward factor of an order wanting `wantedTotal` pieces over its three lines: 0.90 to 1.20.
  static constexpr double orderHousyuuK(int wantedTotal) {
    return static_cast<int>(wantedTotal / 18.0 * 30 + 90) / 100.0;
  }

  // ---- Snail and dropper ------------------------------------------------------------------
  static constexpr int TICKET_GOMI_MAX = 40;
  static constexpr int SPO_INTERVAL_MAX = 300;
  // Dropper items held in the queue places spo1No..spo3No.
  static constexpr int SPO_KINOKO_DOWN = 1;  // a mushroom of rank level - 1
  static constexpr int SPO_KINOKO = 2;       // of rank level
  static constexpr int SPO_KINOKO_UP = 3;    // of rank level + 1
  static constexpr int SPO_TICKET = 4;       // a sprayer ticket
  static constexpr int SPO_KARA = 5;         // an emptied place
  static constexpr std::array<int, 4> SPO_NEW_GAME_QUEUE = {0, SPO_KINOKO_DOWN, SPO_KINOKO, SPO_TICKET};

  // ---- Idle bonus and time away ----------------------------------------------------------
  static constexpr double CHUDAN_TIME_MIN = 60000;      // ms
  static constexpr double CHUDAN_TIME_MAX = 604800000;  // ms, 7 days
  static constexpr double GURAFU_K = 0.05;
  static constexpr int HOUCHI_JISSEKI_MOKUHYOU = 48;  // hours

  // ---- Pools, slots and bounds -----------------------------------------------------------
  static constexpr int KINOKO_MERGE_GROUP_MAX = 5;
  static constexpr int BOOK_JOUKA_MAX = 30;
  static constexpr int BOOK_JOUKA_ENSYUTSU_MAX = 4;
  static constexpr int COMBO_MC_MAX = 10;
  static constexpr int LOOP_MAX = 1000;
  static constexpr int BIKKURI_FRAME_MAX = 65;
  static constexpr int PAGE_CHANGE_BUTTON_DOWN_MOKUHYOU_FRAME = 4;

  // ---- Achievements -----------------------------------------------------------------------
  static constexpr int JISSEKI_MAX = 48;
  static constexpr int JISSEKI_NUM = 36;
  static constexpr int JISSEKI_PARAM_MAX = 999999999;
  // A counter that play raises stops at JISSEKI_PARAM_MAX, far from the end of the int range.
  static constexpr int countUp(int value, int by = 1) {
    const long long raised = static_cast<long long>(value) + by;
    return raised > JISSEKI_PARAM_MAX ? JISSEKI_PARAM_MAX : static_cast<int>(raised);
  }
  // A countdown is kept at this at the lowest: every rule treats a wait at or below 0 alike.
  static constexpr int INTERVAL_MIN = -86400;
  static constexpr int countDown(int value, int by = 1) {
    const long long lowered = static_cast<long long>(value) - by;
    return lowered < INTERVAL_MIN ? INTERVAL_MIN : static_cast<int>(lowered);
  }
  // The achievements each counter is checked for, right after it was raised (the goals are
  // column 3 of the achievement data).
  static constexpr std::array<int, 3> JISSEKI_NO_PLAY_TIME = {1, 2, 25};
  static constexpr std::array<int, 2> JISSEKI_NO_GOMI_USE = {3, 26};
  static constexpr std::array<int, 2> JISSEKI_NO_GOMI_CANCEL = {4, 27};
  static constexpr std::array<int, 3> JISSEKI_NO_KINOKO_MERGE = {5, 6, 28};
  static constexpr std::array<int, 3> JISSEKI_NO_ORDER_TASSEI = {7, 8, 29};
  static constexpr std::array<int, 3> JISSEKI_NO_SUITEKI_KAISYUU = {9, 10, 30};
  static constexpr std::array<int, 3> JISSEKI_NO_KIRIFUKI_USE = {11, 12, 31};
  static constexpr std::array<int, 3> JISSEKI_NO_KINOKO_HASSEI = {13, 14, 32};
  static constexpr std::array<int, 3> JISSEKI_NO_FEVER_NUM = {15, 16, 33};
  static constexpr std::array<int, 2> JISSEKI_NO_KINOKO_CHARA_TAP = {17, 34};
  static constexpr int JISSEKI_NO_COMBO_NUM = 18;
  static constexpr int JISSEKI_NO_COMBO_MAX = 19;
  static constexpr int JISSEKI_NO_HOUCHI = 20;
  static constexpr int JISSEKI_NO_CELL_FULL = 21;
  static constexpr int JISSEKI_NO_ORDER_CHARA_FRIEND_POINT = 22;
  static constexpr int JISSEKI_NO_KINOKO_KAIHOU = 23;
  static constexpr std::array<int, 2> JISSEKI_NO_DOUGA = {24, 36};
  static constexpr int JISSEKI_NO_KINOKO_KAIHOU2 = 35;

  // ---- Data-file sizes --------------------------------------------------------------------
  static constexpr int TUTORIAL_OPENING_SERIFU_MAX = 5;
  static constexpr int ENDING2_SERIFU_MAX = 5;

  // ---- Money ------------------------------------------------------------------------------
  static constexpr double MONEY_MAX = 9.99999e+158;
  // A little above one third, so that every exact power of 1000 gets its own unit index.
  static constexpr double SYOUSU = 0.33333333333334;
  static constexpr double LOG10_E = 0.4342944819032518;
  static constexpr int KETA_NUM = 53;
  // KETA[k] = 1000^k, each the double nearest to the decimal 10^(3k). Written as decimal
  // literals on purpose: multiplying by 1000 step by step drifts off in a dozen entries.
  static constexpr std::array<double, KETA_NUM> KETA = {
      1e0,   1e3,   1e6,   1e9,   1e12,  1e15,  1e18,  1e21,  1e24,  1e27,  1e30,
      1e33,  1e36,  1e39,  1e42,  1e45,  1e48,  1e51,  1e54,  1e57,  1e60,  1e63,
      1e66,  1e69,  1e72,  1e75,  1e78,  1e81,  1e84,  1e87,  1e90,  1e93,  1e96,
      1e99,  1e102, 1e105, 1e108, 1e111, 1e114, 1e117, 1e120, 1e123, 1e126, 1e129,
      1e132, 1e135, 1e138, 1e141, 1e144, 1e147, 1e150, 1e153, 1e156,
  };
  // Unit letters: "" below 1000, then "A".."Z", then "ZA".."ZZ".
  static constexpr std::array<std::string_view, KETA_NUM> TANI = {
      "",   "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",
      "N",  "O",  "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "ZA",
      "ZB", "ZC", "ZD", "ZE", "ZF", "ZG", "ZH", "ZI", "ZJ", "ZK", "ZL", "ZM", "ZN", "ZO",
      "ZP", "ZQ", "ZR", "ZS", "ZT", "ZU", "ZV", "ZW", "ZX", "ZY", "ZZ",
  };

  // ---- Lineup and hop tables --------------------------------------------------------------
  static constexpr std::array<double, 6> CHARA_INIT_X = {0, 278, 354, 430, 506, 582};
  static constexpr std::array<double, 6> CHARA_INIT_Y = {0, 309, 332, 355, 378, 401};
  // Figure offset and vertical scale by hop frame 0..11; at frame 12 the hop ends.
  static constexpr std::array<double, 12> CHARA_JUMP_Y = {
      0, -2.75, -5.55, -8.3, -11.15, -7.35, -3.55, 0.3, 4, 2.65, 1.3, 0};
  static constexpr std::array<double, 12> CHARA_JUMP_SCALE_Y = {
      1, 0.993, 0.986, 0.979, 0.972, 0.966, 0.959, 0.952, 0.945, 0.963, 0.982, 1};
  static constexpr std::array<std::string_view, 8> CHARA_FUKIDASHI = {
      "Hey there!", "I'll do my best!", "I got this!",   "Hey!",
      "Hellooo!",   "Bit damp, eh?",    "How's things?", "Let's do it!"};

  // ---- Button codes latched in onButtonFlg (4 to 9 are assigned to nothing) ---------------
  static constexpr int BUTTON_MENU = 1;
  static constexpr int BUTTON_JISYA = 2;
  static constexpr int BUTTON_KINOKO = 3;  // press; onButtonNo = the tile key
  static constexpr int BUTTON_CHARA = 10;  // onButtonNo = the lineup place 1..5
  static constexpr int BUTTON_ORDER = 11;
  static constexpr int BUTTON_MOKUHYOU = 12;
  static constexpr int BUTTON_KINOKO_SYUTSUGEN = 13;
  static constexpr int BUTTON_ZUKAN = 14;
  static constexpr int BUTTON_FEVER = 15;
  static constexpr int BUTTON_FEVER_DOUGA = 16;
  static constexpr int BUTTON_HELP = 17;
  static constexpr int BUTTON_KINOKO_SYUTSUGEN_RANK_MAX = 18;
  static constexpr int BUTTON_ORDER_CHARA = 19;
  static constexpr int BUTTON_GOMI_CANCEL = 20;
  static constexpr int BUTTON_RANK_HYOUJI = 21;
  static constexpr int BUTTON_OPENING_SKIP = 22;
  static constexpr int BUTTON_KIRIFUKI_FUKIDASHI = 23;
  static constexpr int BUTTON_GOMI_FUKIDASHI = 24;
  static constexpr int BUTTON_GOMI = 25;
  static constexpr int BUTTON_SPO = 26;  // press

  // ---- Merge states: kinokoMergeEvent = group × 100 + state ------------------------------
  static constexpr int MERGE_IDLE = 0;
  static constexpr int MERGE_FOUND = 1;
  static constexpr int MERGE_CONFIRMED = 2;
  static constexpr int MERGE_FLYING = 3;
  static constexpr int MERGE_ARRIVED = 4;
  static constexpr int MERGE_BONUS_PLACED = 11;
  static constexpr int MERGE_BONUS_FLYING = 12;
  static constexpr int MERGE_BONUS_STACK_FLYING = 13;
  static constexpr int MERGE_SETTLED = 19;
  static constexpr int MERGE_CENTRE = 99;
  static constexpr int mergeEvent(int group, int state) { return group * 100 + state; }
  static constexpr int mergeGroupOf(int event) { return event / 100; }
  static constexpr int mergeStateOf(int event) { return event % 100; }

  // ---- Preview wobble states: kinokoMergeGuideEvent, one a tile ---------------------------
  static constexpr int GUIDE_IDLE = 0;
  static constexpr int GUIDE_MARKED = 1;     // in the previewed group, not yet wobbling
  static constexpr int GUIDE_LEAN = 2;       // leans toward the drop tile next
  static constexpr int GUIDE_LEANING = 3;    // flying a quarter of the way in
  static constexpr int GUIDE_LEANED = 4;     // at rest, leaned in (the drop tile's piece at home)
  static constexpr int GUIDE_BACK = 5;       // flies home next
  static constexpr int GUIDE_RETURNING = 6;  // flying home

  // ---- Swap slide states: kinokoChangeEvent, one a tile ------------------------------------
  static constexpr int CHANGE_IDLE = 0;
  static constexpr int CHANGE_WAIT = 1;     // swapped this frame, slides from the next
  static constexpr int CHANGE_START = 2;    // starts its slide home
  static constexpr int CHANGE_SLIDING = 3;  // sliding home
  static constexpr int CHANGE_DONE = 4;     // home; idle from the next frame

  // ---- Tutorial bits of tutorialEvent -----------------------------------------------------
  static constexpr int TUTORIAL_OPENING = 1;
  static constexpr int TUTORIAL_MERGE = 2;
  static constexpr int TUTORIAL_KIRIFUKI = 4;
  static constexpr int TUTORIAL_KAIHOU = 8;
  static constexpr int TUTORIAL_TANI = 16;
  static constexpr int TUTORIAL_FEVER = 32;
  static constexpr int TUTORIAL_ORDER = 64;
  static constexpr int TUTORIAL_GOMI = 128;
  static constexpr int TUTORIAL_SPO = 256;
  static constexpr int TUTORIAL_HANTEI = 512;
  static constexpr int TUTORIAL_END = 1023;
  // Game time runs only once these three are done.
  static constexpr int TUTORIAL_FIRST_THREE = TUTORIAL_OPENING | TUTORIAL_MERGE | TUTORIAL_KIRIFUKI;
};

}  // namespace mellowcap
