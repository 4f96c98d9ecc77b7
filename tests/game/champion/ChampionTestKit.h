/*
 * Builds the world that champion tests run in and gives them ways to place a champion and watch
 * it. The skeleton, card table and shockwave template are created once and shared, as components
 * and pools hold pointers to them, while the champion template and scene objects are made anew for
 * each test. SetUp extends the enemy fixture's world, wires the camera, pools, audio, cursor and
 * meter together and runs a frame. A test can then summon through the cursor and meter or place a
 * champion directly, and follow its states or sounds frame by frame.
 */
#pragma once
// A small battle for champion tests: the enemies and battle manager of the enemy kit, a summon
// meter wired into the battle manager, a placement cursor, and a champion template built like
// the game's with a skeleton whose animations last whole seconds (attack events at 0.5 s, the
// shield slam's sound event at 0.2 s, the idle pass 0.5 s).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../enemy/EnemyTestKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/champion/HalvraAtkManager.h"
#include "game/champion/HalvraController.h"
#include "game/champion/UI_SelectHalvra.h"
#include "game/champion/UI_SummonHalvra.h"
#include "game/data/SOData_CardData.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroSpineAnimation.h"
#include "support/AudioKit.h"

namespace championtest {

using game::HalvraStateType;

// The name under which the template registers the skeleton and its animation component finds it.
// Both have to use this constant.
inline const char* kChampionSkeleton = "test/champion";

// Parsed on the first call and shared afterwards. A parse error is reported as a test failure but
// does not stop the test, and later calls return the same result without a new report.
inline std::shared_ptr<const eng::SkeletonData> ChampionSkeleton() {
  // Static, so the lambda below can use it without a capture.
  static const char* json = R"({
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.8}],
    "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
    "skins": {
      "Halvra形态1": {"body": {"body": {"type": "rect", "width": 0.8, "height": 1.6, "color": "#8090c0"}}},
      "Halvra形态2": {"body": {"body": {"type": "rect", "width": 1.0, "height": 1.8, "color": "#d0a040"}}}
    },
    "animations": {
      "待机": {"duration": 0.5},
      "移动": {"duration": 1},
      "1盾击_1": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
      "1盾牌低扫_2": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
      "1盾牌下砸_3": {"duration": 1, "events": [{"time": 0.2, "name": "Event_PlaySFX"},
                                                {"time": 0.5, "name": "Event_Attack"}]},
      "2大剑横扫_2": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
      "2大剑上挑_1": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
      "2大剑重砸_3": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]}
    }
  })";
  static std::shared_ptr<const eng::SkeletonData> data = [] {
    eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(json, "champion.json", kChampionSkeleton);
    if (!r) ADD_FAILURE() << r.error;
    return r.data;
  }();
  return data;
}

// One row for each form. The second starts as a copy of the first, so both have 5000 health and
// only the name and the attack differ, 80 against 60. The table is static because each champion
// keeps a pointer to it.
inline const game::SOData_CardData& ChampionCards() {
  static game::SOData_CardData table = [] {
    game::SOData_CardData t;
    game::CardData one;
    one.Name = "SpecialHero_Halvra_一阶段";
    one.Hp = 5000;
    one.Atk = 80;
    game::CardData two = one;
    two.Name = "SpecialHero_Halvra_二阶段";
    two.Atk = 60;
    t.cardDatas = {one, two};
    return t;
  }();
  return table;
}

/// The effect released by the third hit of each form.
inline eng::Prefab& ShockwaveTemplate() {
  // One static object, so the pool in the fixture and the champion's data refer to the same
  // template by address.
  static eng::Prefab prefab("TestShockwave", [](eng::GameObject& root) { root.name = "TestShockwave"; });
  return prefab;
}

/// Built like the game's champion: data and animation bridge before the machine, whose
/// creation hands both to its states.
inline std::shared_ptr<eng::Prefab> ChampionTemplate() {
  return std::make_shared<eng::Prefab>("Halvra", [](eng::GameObject& root) {
    // The skeleton must be in the library before the component below is given its name.
    eng::SkeletonLibrary::Add(kChampionSkeleton, ChampionSkeleton());
    root.tag = "Halvra";
    eng::GameObject* child = eng::GameObject::Create("New SkeletonAnimation", &root.transform());
    auto* skeleton = child->AddComponent<eng::SkeletonAnimation>();
    skeleton->skeletonName = kChampionSkeleton;
    skeleton->initialSkin = "Halvra形态1";
    skeleton->initialAnimation = "待机";
    skeleton->loop = true;
    auto* data = root.AddComponent<game::DataController>();
    data->cardData = &ChampionCards();
    // These children have to exist before the lookups below, which use the result of Find without
    // a check. They start switched off.
    for (const char* name : {"VFXF_1", "VFXF_2", "VFXS_1", "VFXS_2"}) {
      eng::GameObject* fx = eng::GameObject::Create(name, &root.transform());
      fx->SetActive(false);
    }
    data->HalvraVFXF_1 = &root.transform().Find("VFXF_1")->gameObject();
    data->HalvraVFXF_2 = &root.transform().Find("VFXF_2")->gameObject();
    data->HalvraVFXS_1 = &root.transform().Find("VFXS_1")->gameObject();
    data->HalvraVFXS_2 = &root.transform().Find("VFXS_2")->gameObject();
    // Unlike the four effects above, the third one is a template and not a child of the champion.
    // The fixture keeps a pool for it.
    data->HalvraVFXF_3 = &ShockwaveTemplate();
    data->HalvraVFXS_3 = &ShockwaveTemplate();
    root.AddComponent<game::HeroSpineAnimation>();
    auto* body = root.AddComponent<eng::BoxCollider2D>();
    // With the offset of 0.8 the box reaches from the champion's feet at 0 up to 1.6, and 0.6 to
    // either side.
    body->SetSize({1.2f, 1.6f});
    body->SetOffset({0, 0.8f});
    root.AddComponent<game::HalvraController>();
  });
}

class ChampionFixture : public enemytest::EnemyFixture {
 protected:
  // The enemy fixture goes first because it provides the battle manager that the meter is attached
  // to at the end. The pools and the audio are complete before the single frame runs, so their
  // start finds everything in place.
  void SetUp() override {
    EnemyFixture::SetUp();
    championPrefab = ChampionTemplate();
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<eng::Camera>();
    eng::GameObject* pools = eng::GameObject::Create("ObjectPoolManager");
    auto* pm = pools->AddComponent<game::ObjectPoolManager>();
    pm->vfx.push_back(game::ObjectPool(&ShockwaveTemplate(), 2));
    BuildAudio(*pm);

    eng::GameObject* cursorObject = eng::GameObject::Create("SelectHalvra");
    eng::GameObject::Create("1", &cursorObject->transform());
    eng::GameObject::Create("2", &cursorObject->transform());
    cursor = cursorObject->AddComponent<game::UI_SelectHalvra>();
    // The cursor gets a plain pointer, and the fixture's shared pointer keeps the template alive.
    cursor->_halvraTemplate = championPrefab.get();
    // The cursor stays hidden until a summon begins. The meter holds a reference to it, so it can
    // be reached while inactive.
    cursorObject->SetActive(false);

    meter = eng::GameObject::Create("SummonHalvra")->AddComponent<game::UI_SummonHalvra>();
    meter->_selectHalvra = cursorObject;
    manager->MyUiSummonHalvra = meter;
    Frames(1);  // Start hooks: the meter begins empty
  }

  // Gives a test a fresh world halfway through, for instance between the cases of a table. The
  // test framework's own TearDown later clears the second world.
  void Restart() {
    TearDown();
    SetUp();
  }
  // The champion's two sound lists and the summon sound, played through a real manager.
  void BuildAudio(game::ObjectPoolManager& pools) {
    using game::AudioType;
    // The two champion lists carry the same names as the rows of the card table, one for each
    // form. Clip names are compared exactly, so the mix of .mp3 and .MP3 has to stay.
    audio.catalogue.sfxDataLists = {
        testsupport::TestList("InGame", AudioType::SFX, {"Halvra召唤音效.mp3"}),
        testsupport::TestList("SpecialHero_Halvra_一阶段", AudioType::SFX,
                              {"Halvra一阶段_第一段.MP3", "Halvra一阶段_第二段.MP3", "盾牌下砸_1（30fps）.mp3",
                               "盾牌下砸_2（80fps）.mp3"}),
        testsupport::TestList(
            "SpecialHero_Halvra_二阶段", AudioType::SFX,
            {"Halvra二阶段_第一段_蓄力.MP3", "Halvra二阶段_第二段_挥舞大剑.MP3", "Halvra二阶段_第四段_重砸.MP3"}),
    };
    // The pool and the manager must be given the same player template, because the pool is found
    // by its address.
    pools.vfx.push_back(game::ObjectPool(&audio.player, 4));
    eng::GameObject* go = eng::GameObject::Create("AudioManager");
    audio.manager = go->AddComponent<game::AudioManager>();
    audio.manager->_audioDatas = &audio.catalogue;
    audio.manager->_audioPlayer_SFX = &audio.player;
    eng::GameObject* playlist = eng::GameObject::Create("[Audio_RandomBGM]", &go->transform());
    audio.manager->audio_RandomBGM = playlist->AddComponent<eng::AudioSource>();
  }
  /// Frames, collecting every sound effect started in them, in order.
  std::vector<std::string> Listen(int frames) {
    std::vector<std::string> heard;
    // The manager's record covers a single frame, so it is read after each one. Running all the
    // frames at once would lose the sounds of the earlier ones.
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      for (const std::string& s : audio.manager->SFXStartedThisFrame()) heard.push_back(s);
    }
    return heard;
  }

  /// A champion in the given form standing at a point, as the cursor would make it.
  game::HalvraController* Champion(eng::Vector3 at, bool form1, bool form2 = false) {
    // The form flags are set before InitializeCardData so that it works with the chosen form. No
    // summon takes place here, so the meter is told by hand that a champion is in the game.
    eng::GameObject* g = eng::Instantiate(*championPrefab, at);
    auto* data = g->GetComponent<game::DataController>();
    data->IsFristState = form1;
    data->IsSecondState = form2;
    data->InitializeCardData();
    meter->IsHalvraInGame = true;
    return g->GetComponent<game::HalvraController>();
  }
  static game::DataController& Data(game::HalvraController* c) {
    return *c->gameObject().GetComponent<game::DataController>();
  }
  // Reads the combo data out of the controller's state machine. The champion must have the attack
  // manager state, as the result is used without a check.
  static game::HalvraAtkManager& Combos(game::HalvraController* c) {
    return *c->GetStateData<game::HalvraAtkManager>(HalvraStateType::AttackManager);
  }
  static std::optional<HalvraStateType> StateOf(game::HalvraController* c) { return c->CurrentStateType(); }
  /// Every state the champion passes through, one entry per change, while frames run.
  std::vector<HalvraStateType> Track(game::HalvraController* c, int frames) {
    // Looks at the state once per frame and skips frames without one. Frames showing A, A, B, A
    // give A, B, A, so a state entered again directly after itself does not appear twice, nor does
    // one that comes and goes within a frame.
    std::vector<HalvraStateType> seen;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      auto s = c->CurrentStateType();
      if (s && (seen.empty() || seen.back() != *s)) seen.push_back(*s);
    }
    return seen;
  }
  /// Puts the pointer over a world point (the cursor reads the screen position).
  void PointAt(eng::Vector3 world) {
    // Uses the fixture's camera for the conversion, so moving the camera afterwards makes the
    // pointer refer to another world point.
    eng::Vector3 screen = camera->WorldToScreenPoint(world);
    eng::Input::SetPointer({screen.x, screen.y});
  }

  // Owns the template that the cursor points to, so it must not be replaced while that cursor is
  // in use.
  std::shared_ptr<eng::Prefab> championPrefab;
  eng::Camera* camera = nullptr;
  game::UI_SelectHalvra* cursor = nullptr;
  game::UI_SummonHalvra* meter = nullptr;
  testsupport::AudioKit audio;
};

}  // namespace championtest
