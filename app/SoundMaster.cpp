/*
 * Holds the sound tables and feeds them to the sound manager when a `SoundMaster` is constructed,
 * so names are registered before the owner can play them. Effects and music are registered by
 * separate calls and keep separate volume switches. The stored sound switch is not read during
 * construction: it takes effect when `muteSet` runs, which `SoundDG::regist` triggers once the
 * application object holds the finished `SoundMaster`.
 */
#include "app/SoundMaster.h"

#include "app/Main.h"
#include "store/MySqlLite.h"

namespace mellowcap {

namespace {
using M = MySoundManager;

// The game's sounds: name, library sound, start offset (ms), plays (30000 = until stopped), volume.
struct Row {
  // The key under which the sound is registered, and which the play and stop calls must match.
  const char* name;
  const char* soundClass;
  double start;
  int loops;
  double volume;
};

// The two names are equal in each row but one: `se_titleMoji2` registers the library sound
// `se_titleMoji` a second time under its own name. `se_newKinoko` is the one effect here with
// 30000 plays, so it needs an explicit stop.
constexpr Row kEffects[] = {
    {"se_shikkeRankUp", "se_shikkeRankUp", 200, 1, M::VOLME_90},
    {"se_shikkeRankDown", "se_shikkeRankDown", 0, 1, M::VOLME_50},
    {"se_kirifuki", "se_kirifuki", 0, 1, M::VOLME_100},
    {"se_kirifukiEmpty", "se_kirifukiEmpty", 0, 1, M::VOLME_180},
    {"se_bookRankUp", "se_bookRankUp", 0, 1, M::VOLME_250},
    {"se_kirifukiKaifukuEnsyutsu", "se_kirifukiKaifukuEnsyutsu", 0, 1, M::VOLME_120},
    {"se_suiteki", "se_suiteki", 0, 1, M::VOLME_100},
    {"se_kirifukiKaifukuButton", "se_kirifukiKaifukuButton", 0, 1, M::VOLME_120},
    {"se_houchiBonus", "se_houchiBonus", 0, 1, M::VOLME_100},
    {"se_jouka", "se_jouka", 0, 1, M::VOLME_250},
    {"se_kaisyuu", "se_kaisyuu", 0, 1, M::VOLME_120},
    {"se_ending2Howahowa", "se_ending2Howahowa", 0, 1, M::VOLME_250},
    {"se_ending2Heart", "se_ending2Heart", 0, 1, M::VOLME_60},
    {"se_kago", "se_kago", 0, 1, M::VOLME_100},
    {"se_orderTassei", "se_orderTassei", 0, 1, M::VOLME_60},
    {"se_openingFukidashi", "se_openingFukidashi", 0, 1, M::VOLME_100},
    {"se_openingGakkari", "se_openingGakkari", 0, 1, M::VOLME_120},
    {"se_openingCry", "se_openingCry", 0, 1, M::VOLME_60},
    {"se_kirifukiTicket", "se_kirifukiTicket", 0, 1, M::VOLME_120},
    {"se_chara", "se_chara", 0, 1, M::VOLME_40},
    {"se_kirakira", "se_kirakira", 0, 1, M::VOLME_80},
    {"se_newKinoko", "se_newKinoko", 0, 30000, M::VOLME_100},
    {"se_newKinokoNarisou", "se_newKinokoNarisou", 0, 1, M::VOLME_250},
    {"se_newKinokoMoji", "se_newKinokoMoji", 0, 1, M::VOLME_100},
    {"se_gomi", "se_gomi", 0, 1, M::VOLME_80},
    {"se_titleMoji", "se_titleMoji", 0, 1, M::VOLME_200},
    {"se_titleMoji2", "se_titleMoji", 0, 1, M::VOLME_200},
    {"se_windowKey", "se_windowKey", 0, 1, M::VOLME_200},
    {"se_feverNokori", "se_feverNokori", 0, 1, M::VOLME_80},
    {"se_page", "se_page", 0, 1, M::VOLME_80},
    {"se_button", "se_button", 0, 1, M::VOLME_100},
    {"se_jissekiGet", "se_jissekiGet", 0, 1, M::VOLME_100},
    {"se_buttonKaihou", "se_buttonKaihou", 0, 1, M::VOLME_70},
    {"se_closeButton", "se_closeButton", 0, 1, M::VOLME_100},
};

// Kept apart from the effects because these rows go through `addBGM` and so answer to the music
// calls. Tracks with 1 play end by themselves; `bgm_main1`, for instance, starts 80 ms in and goes
// on until stopped.
constexpr Row kMusic[] = {
    {"bgm_bookRankUpPop", "bgm_bookRankUpPop", 0, 1, M::VOLME_120},
    {"bgm_houchi", "bgm_houchi", 80, 30000, M::VOLME_180},
    {"bgm_ending", "bgm_ending", 0, 1, M::VOLME_150},
    {"bgm_ending2", "bgm_ending2", 0, 30000, M::VOLME_180},
    {"bgm_orderStart", "bgm_orderStart", 0, 1, M::VOLME_100},
    {"bgm_kinokoKaihou", "bgm_kinokoKaihou", 0, 1, M::VOLME_100},
    {"bgm_newKinoko", "bgm_newKinoko", 0, 30000, M::VOLME_120},
    {"bgm_feverResult", "bgm_feverResult", 0, 1, M::VOLME_100},
    {"bgm_fever", "bgm_fever", 0, 30000, M::VOLME_100},
    {"bgm_main1", "bgm_main1", 80, 30000, M::VOLME_150},
    {"bgm_main3", "bgm_main3", 50, 30000, M::VOLME_80},
};
}  // namespace

// The manager receives the parameter `main`, not the member of the same name, which is declared
// after `sm` and is still unset at that point.
SoundMaster::SoundMaster(Main* main) : sm(std::make_shared<MySoundManager>(main)), main(main) {
  for (const Row& r : kEffects) sm->addSE(r.name, r.soundClass, r.start, r.loops, r.volume);
  for (const Row& r : kMusic) sm->addBGM(r.name, r.soundClass, r.start, r.loops, r.volume);
}

// Sets music and effects together on every call, so it can be run again whenever the stored value
// changes. With a null `main` or no store in `so`, the test short-circuits to false and the sound
// is turned on.
void SoundMaster::muteSet() {
  // The store's loose reading: the number 1 and the text "1" both mean off; absent means on.
  const bool off = main && main->so && main->so->data.get("soundNg").toInt() == 1;
  if (off) {
    sm->volOffBGM();
    sm->volOffSE();
  } else {
    sm->volOnBGM();
    sm->volOnSE();
  }
}

}  // namespace mellowcap
