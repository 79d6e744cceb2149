// The shipped spy prefab: what the level contract and the spy's code need from it, an avatar for
// every skin of the shipped skin table, each one its own look, and the poses the spy drives.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/setup/registration.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resource_cache.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/image.h"
#include "game/config/assets/env_config_asset.h"
#include "game/config/game_config.h"
#include "game/config/skins_config.h"
#include "game/player/disguise_mark.h"
#include "game/player/player_skin.h"
#include "game/screens/skin_icon.h"
#include "game/screens/ui_manager.h"
#include "tests/player/spy_world.h"

namespace tiptoe::testing {
namespace {

// Loads the spy prefab as the game ships it into a prepared world and checks its wiring, its
// figures and their poses, so a failure here can come from the asset data as well as from code.
// The single player and service objects are reset before loading, and one frame runs before a test
// body starts. Look turns a figure into text, which lets the skin test compare whole figures as
// strings. The later tests put on the uniform, shock the spy or change the skin, then tick the
// world and read the figure.
class SpyPrefab : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::StartCapture();
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    std::string error;
    // A failed assertion in SetUp ends it and skips the test body, though TearDown still runs. The
    // bodies can therefore use spy and player without checking them again.
    ASSERT_TRUE(PrepareWorld(world, &error)) << error;
    spy = SceneFiles::InstantiatePrefab(world, "Prefabs/Spy", nullptr, &error);
    ASSERT_NE(spy, nullptr) << error;
    player = spy->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    world.Tick(1.0f / 60.0f);
  }
  void TearDown() override {
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    Log::StopCapture();
  }
  // What a figure looks like: every mesh part with its material and placement.
  std::string Look(const GameObject& figure) {
    auto& cache = world.GetSystem<ResourceCache>();
    std::vector<std::string> parts;
    // Hidden parts count as well, and objects lacking a mesh or a renderer are skipped below.
    for (GameObject* go : figure.Hierarchy(true)) {
      auto* filter = go->GetComponent<MeshFilter>();
      auto* renderer = go->GetComponent<MeshRenderer>();
      if (!filter || !renderer || !filter->sharedMesh()) continue;
      std::ostringstream part;
      const Vector3 p = go->transform()->position(), s = go->transform()->lossyScale();
      // Placement and scale are world values rounded to hundredths, so 0.104 becomes 10 and float
      // noise does not make equal figures differ. Rotation is not part of the text.
      part << filter->sharedMesh()->name() << " " << cache.PathOfAsset(renderer->sharedMaterial().get()) << " "
           << std::lround(p.x * 100) << "," << std::lround(p.y * 100) << "," << std::lround(p.z * 100) << " "
           << std::lround(s.x * 100) << "," << std::lround(s.y * 100) << "," << std::lround(s.z * 100);
      parts.push_back(part.str());
    }
    // Sorting makes the result independent of the order of parts in the hierarchy.
    std::sort(parts.begin(), parts.end());
    std::string look;
    for (const auto& p : parts) look += p + "\n";
    return look;
  }

  // Members are destroyed in reverse order, so the world goes before the data folder does.
  TempDataFolder data;
  World world;
  GameObject* spy = nullptr;
  Player* player = nullptr;
};

TEST_F(SpyPrefab, CarriesWhatTheLevelsAndTheSpyCodeNeed) {
  EXPECT_TRUE(spy->CompareTag("Player"));
  // Colliders by their type names: this file stays clear of the physics headers.
  int colliders = 0;
  for (GameObject* go : spy->Hierarchy(true))
    for (const auto& c : go->components()) {
      const std::string& type = c->Type().name();
      // The length is tested first because size() - 8 would wrap around for a shorter name, and
      // compare throws when its start lies past the end.
      if (type.size() < 8 || type.compare(type.size() - 8, 8, "Collider") != 0) continue;
      ++colliders;
      EXPECT_TRUE(go->CompareTag("Player")) << go->name();
    }
  EXPECT_GT(colliders, 0);
  auto* joy = spy->GetComponent<JoyMove>();
  ASSERT_NE(joy, nullptr);
  // The reference must lead to the body on this very object, or the joystick would move something
  // else.
  EXPECT_EQ(joy->rig.get(), spy->GetComponent<Rigidbody>());
  ASSERT_TRUE(player->TheEnvConfig);
  for (const Ref<GameObject>* effect : {&player->EffectShock, &player->EffectUniform, &player->EffectGainKey,
                                        &player->EffectUseKey, &player->ViewUniform}) {
    ASSERT_TRUE(*effect);
    EXPECT_FALSE((*effect)->activeSelf()) << (*effect)->name();
  }
  ASSERT_TRUE(player->EffectGiftBox);
  EXPECT_EQ(player->ViewNormal.get(), player->DefaultAvatar.get());
  EXPECT_EQ(Player::Instance(), player);
}

TEST_F(SpyPrefab, EverySkinOfTheShippedTableHasItsOwnLook) {
  const auto* skins = GameConfig::Instance().GetConfig<SkinsConfig>();
  ASSERT_NE(skins, nullptr);
  ASSERT_FALSE(skins->skins.empty());
  // The set starts with the default figure, so a skin that merely repeats it fails just like two
  // skins that match each other.
  std::set<std::string> looks{Look(*player->DefaultAvatar)};
  for (const SkinData& skin : skins->skins) {
    ASSERT_GE(skin.id, 0);
    // The id serves directly as an index into Avatars. The check for a negative id comes first,
    // since the cast to size_t would turn -1 into a huge number.
    ASSERT_LT(static_cast<size_t>(skin.id), player->Avatars.size()) << "skin " << skin.id;
    ASSERT_TRUE(player->Avatars[skin.id]) << "skin " << skin.id;
    player->SetAvatar(skin.id);
    ASSERT_EQ(player->currentAvatar(), skin.id);
    EXPECT_TRUE(looks.insert(Look(*player->ViewNormal)).second) << "skin " << skin.id << " looks like another";
    // The frame lets the figure just taken off be destroyed. Leftovers would push the animator
    // count after the loop above 2.
    world.Tick(1.0f / 60.0f);
  }
  EXPECT_EQ(spy->GetComponentsInChildren<Animator>(true).size(), 2u);  // the worn avatar and the uniform
}

TEST_F(SpyPrefab, UnderTheUniformTheGuardsAreFooledButTheFigureKeepsAMarkNoGuardWears) {
  // The list is built anew at each call, so the same lambda serves before and after the uniform
  // goes on.
  auto marks = [&] {
    std::vector<DisguiseMark*> shown;
    for (DisguiseMark* mark : spy->GetComponentsInChildren<DisguiseMark>())
      if (mark->gameObject()->activeInHierarchy()) shown.push_back(mark);
    return shown;
  };
  EXPECT_TRUE(marks().empty()) << "the spy's own look needs no mark";
  player->OnGainUniform();
  world.Tick(1.0f / 60.0f);
  EXPECT_FALSE(player->CanBeCatched());
  ASSERT_EQ(marks().size(), 1u);
  GameObject* mark = marks()[0]->gameObject();
  auto* filter = mark->GetComponent<MeshFilter>();
  auto* renderer = mark->GetComponent<MeshRenderer>();
  ASSERT_TRUE(filter && filter->sharedMesh() && renderer && renderer->sharedMaterial());
  ASSERT_GT(filter->sharedMesh()->triangles().size(), 0u);
  // A ring on the floor, wider than the spy's body, in a colour no part of a guard has.
  for (const Vector3& v : filter->sharedMesh()->vertices()) {
    // Measured from the spy's position, each vertex must lie within 0.05 of its height and more
    // than 0.3 away on the floor plane. An offset of x 0.3 and z 0.4 gives 0.5 and passes.
    const Vector3 p = mark->transform()->TransformPoint(v) - spy->transform()->position();
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_GT(std::hypot(p.x, p.z), 0.3f) << "the ring passes inside the figure";
  }
  std::string error;
  GameObject* guard = SceneFiles::InstantiatePrefab(world, "Prefabs/Guard", nullptr, &error);
  ASSERT_NE(guard, nullptr) << error;
  // Inactive guard parts are compared too, so a part shown only later cannot share the mark's
  // colour.
  for (MeshRenderer* part : guard->GetComponentsInChildren<MeshRenderer>(true))
    EXPECT_NE(part->sharedMaterial()->color(), renderer->sharedMaterial()->color()) << part->gameObject()->name();
}

TEST_F(SpyPrefab, EveryFigureHasThePosesTheSpyDrives) {
  // The poses are read straight from the uniform and the avatar list, without wearing each figure.
  // An empty slot in the list fails the null check below.
  std::vector<GameObject*> figures{player->ViewUniform.get()};
  for (const auto& avatar : player->Avatars) figures.push_back(avatar.get());
  for (GameObject* figure : figures) {
    ASSERT_NE(figure, nullptr);
    auto* animator = figure->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr) << figure->name();
    std::set<std::string> driven;
    // Only the parameter names are gathered: the test asks that a pose exists for each one, not
    // how it looks.
    for (const AnimatorPose& pose : animator->poses) driven.insert(pose.parameter);
    for (const char* p : {"walk", "alarm", "dizzy", "shocked", "knockedout"})
      EXPECT_TRUE(driven.count(p)) << figure->name() << " has no " << p << " pose";
  }
}

TEST_F(SpyPrefab, ShockedThenKnockedOutShowsOnTheFigure) {
  auto* animator = player->ViewNormal->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  player->OnBeShock();
  world.Tick(1.0f / 60.0f);
  EXPECT_TRUE(animator->GetBool("shocked"));
  // 70 frames at 1/60 s are about 1.17 s, enough to outlast the 1 s shock countdown and reach the
  // lost state.
  for (int i = 0; i < 70; ++i) world.Tick(1.0f / 60.0f);
  EXPECT_FALSE(animator->GetBool("shocked"));
  EXPECT_TRUE(animator->GetBool("knockedout"));
}

// The skins button's picture of the skin worn: drawn from the avatar, hidden until there is one,
// and redrawn when the player changes skin.
TEST_F(SpyPrefab, TheWornSkinsIconShowsAndFollowsTheSkinChosen) {
  GameObject* holder = world.CreateGameObject("GameManager");
  holder->AddComponent<MyGameManager>();
  GameObject* badge = world.CreateGameObject("SkinIcon");
  // The badge is put together while inactive, so PlayerSkin is switched on with its picture
  // already beside it. The picture starts disabled, which makes its being enabled later the work
  // of PlayerSkin.
  badge->SetActive(false);
  auto* picture = badge->AddComponent<RawImage>();
  picture->set_enabled(false);
  badge->AddComponent<PlayerSkin>();
  badge->SetActive(true);
  world.Tick(1.0f / 60.0f);
  auto& icons = world.GetSystem<SkinIcons>();
  ASSERT_NE(icons.Get(0), nullptr);
  EXPECT_TRUE(picture->enabled());
  EXPECT_EQ(picture->texture, icons.Get(0));

  PlayerData::Instance().SetCurrentSkin(3);
  // Changing the record is followed by raising the event, and no frame passes before the check, so
  // the redraw has to happen inside the handler.
  UIManager::onSkinChangedHandler.Raise();
  EXPECT_EQ(picture->texture, icons.Get(3));
  // If both icons were the same texture, the check above would pass without any redraw.
  EXPECT_NE(icons.Get(3), icons.Get(0));
}

}  // namespace
}  // namespace tiptoe::testing
