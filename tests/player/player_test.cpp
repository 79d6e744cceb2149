// The spy's condition and what traps, pickups and guards do to it: the shock timeline, dropping,
// winds, strike grips, item cards, the key, avatars, collisions and how the level ended.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/haptics.h"
#include "engine/input/replay_end_probe.h"
#include "engine/physics/physics_settings.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/gift_box_effect.h"
#include "game/player/player_hooks.h"
#include "game/player/strike_contact.h"
#include "tests/player/spy_world.h"

namespace tiptoe::testing {
namespace {

// Drives one small spy level through direct calls and simulated frames, then reads back what the
// spy, the game manager and the player record hold. The fixture hangs two effects on the spy
// before the first frame, so a test body starts with a spy that has already been through one step.
// Calls such as OnBeShock or ChangeState act at once, while countdowns, grips and deferred
// destruction need Step or StepSeconds before they can be checked. A fake trap with a plain
// running flag lets a test decide when a strike ends.
class FakeStrike : public StrikeContact {
 public:
  bool TrapRunning() const override { return running; }
  bool running = true;
};

class PlayerTest : public SpyWorld {
 protected:
  void SetUp() override {
    effectShock = Make("EffectShock", spy);
    // Both effects are hidden before the player gets them, so when a test later finds one active,
    // the spy's own code switched it on.
    effectShock->SetActive(false);
    effectKey = Make("EffectGainKey", spy);
    effectKey->SetActive(false);
    player->EffectShock = effectShock;
    player->EffectGainKey = effectKey;
    Step();
  }
  float Height() { return spy->transform()->position().y; }

  GameObject* effectShock = nullptr;
  GameObject* effectKey = nullptr;
};

// Two clocks run here: the jolt, started once, and the countdown to the loss, which the second
// shock sets back to 1 s. The second shock comes at 0.25 + 0.35 = 0.6 s, so the loss is due at
// about 1.6 s instead of 1.0 s.
TEST_F(PlayerTest, AShockJoltsOnceRestartsItsCountdownOnASecondShockAndLosesTheLevelWhenItRunsOut) {
  player->OnBeShock();
  EXPECT_EQ(player->State, PlayerState::Shock);
  EXPECT_FALSE(joy->running);
  EXPECT_FALSE(effectShock->activeSelf());  // the sparks wait for the end of the shock
  StepSeconds(0.25f);
  EXPECT_GT(Height(), 1.5f);  // the first of two hops, 2 high
  StepSeconds(0.35f);
  player->OnBeShock();  // no new jolt; the countdown starts again
  EXPECT_NEAR(player->StateCountDown, 1.0f, 1e-5f);
  StepSeconds(0.45f);  // 1.05 s after the first shock: the jolt has landed, the level is not lost
  EXPECT_NEAR(Height(), 0.2f, 1e-3f);
  EXPECT_EQ(player->State, PlayerState::Shock);
  EXPECT_EQ(LevelOutcome(world), "");
  // Now 0.45 + 0.6 = 1.05 s have passed since the second shock, just beyond the restarted
  // countdown of 1 s.
  StepSeconds(0.6f);
  EXPECT_EQ(player->State, PlayerState::Lose);
  EXPECT_TRUE(effectShock->activeSelf());
  EXPECT_EQ(manager->gameState, GameState::Finished);
  EXPECT_FALSE(manager->gameResult);
  EXPECT_EQ(LevelOutcome(world), "shocked");
}

TEST_F(PlayerTest, DropStartsOnlyFromNormalAndMovesTheWholeSpyToTheForceDropLayer) {
  const int forceDrop = LayerMask::NameToLayer("ForceDrop");
  // An unknown layer name gives a negative index, and the layer checks below would then prove
  // nothing.
  ASSERT_GE(forceDrop, 0);
  GameObject* deep = Make("Hand", avatar);
  for (PlayerState from : {PlayerState::Shock, PlayerState::Step, PlayerState::Lose}) {
    // Writing State directly skips whatever entering that state does, so ChangeState is tested for
    // its refusal alone. No frame is stepped in this loop, so the forced state cannot move on by
    // itself.
    player->State = from;
    player->ChangeState(PlayerState::Drop);
    EXPECT_EQ(player->State, from) << EnumToString(from);
    EXPECT_NE(deep->layer(), forceDrop);
  }
  player->State = PlayerState::Normal;
  body->set_velocity({0, -3, 0});
  player->ChangeState(PlayerState::Drop);
  EXPECT_EQ(player->State, PlayerState::Drop);
  // The shock effect is still inactive here, and the hand sits two levels down: the layer change
  // has to reach hidden objects and deeper children too.
  for (GameObject* go : {spy, avatar, deep, effectShock}) EXPECT_EQ(go->layer(), forceDrop) << go->name();
  Step();  // the spy is held but keeps falling
  EXPECT_FALSE(joy->running);
  // With gravity off on this body, the speed of -3 stays exactly as set unless holding the spy
  // wipes it out.
  EXPECT_NEAR(body->velocity().y, -3, 1e-4f);
}

TEST_F(PlayerTest, WindsAddUpAndASourceThatIsGoneOrUnderAnInactiveParentAddsNothing) {
  GameObject* fanA = Make("FanA");
  GameObject* fanB = Make("FanB");
  GameObject* fanC = Make("FanC");
  GameObject* windA = Make("Wind", fanA);
  GameObject* windB = Make("Wind", fanB);
  GameObject* windC = Make("Wind", fanC);
  player->AddWindEffect(windA, {1, 0, 0});
  player->AddWindEffect(windB, {0, 0, 2});
  player->AddWindEffect(windA, {0.5f, 0, 0});  // the same source replaces its push
  player->AddWindEffect(windC, {0, 0, 7});
  // Only the parent is switched off; the wind object itself stays active. A check of the source's
  // own flag would still count its push of 7.
  fanC->SetActive(false);
  // The sum is 0.5 from A's replaced push and 2 from B; A's first push of 1 is not added to it.
  EXPECT_EQ(player->VelocityByWind(), (Vector3{0.5f, 0, 2}));
  // Immediate destruction makes the source count as gone without a frame in between, so the sum
  // has to cope with a dead reference at once.
  world.DestroyImmediate(windB);
  EXPECT_EQ(player->VelocityByWind(), (Vector3{0.5f, 0, 0}));
  EXPECT_EQ(player->WindEffects.size(), 3u);  // entries stay until the spy leaves
  player->DelWindEffect(windA);
  EXPECT_EQ(player->VelocityByWind(), (Vector3{}));
}

TEST_F(PlayerTest, AStrikeGripHoldsTheSpyAndFreezesItUntilTheTrapStops) {
  body->constraints = RigidbodyConstraints::FreezeRotation;
  // The fixture's step came before the constraints were set above, so without this call the
  // release would restore the older settings.
  player->Start();  // records the normal freeze settings again
  auto* piston = Make("Piston")->AddComponent<FakeStrike>();
  player->OnEnterStrike(piston);
  const auto gripped = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ;
  EXPECT_EQ(body->constraints, gripped);
  // Several frames show that the grip lasts as long as the trap reports running, not just for the
  // frame of contact.
  Step(3);
  EXPECT_FALSE(joy->running);
  EXPECT_EQ(body->constraints, gripped);
  // No leave call follows: the spy finds out by asking the trap during its next frame, then drops
  // the entry and restores its constraints.
  piston->running = false;
  Step();
  EXPECT_TRUE(joy->running);
  EXPECT_TRUE(player->StrikeObjectsEffects.empty());
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
}

TEST_F(PlayerTest, PotionsAndTheUniformHideTheSpyAndTheSmallerPotionSetsTheScale) {
  // The figure's parts sit below the view object; all of them turn see-through.
  auto* renderer = Make("Body", avatar)->AddComponent<MeshRenderer>();
  renderer->set_sharedMaterial(std::make_shared<Material>());
  player->OnUseItemCard(ItemType::SMALLER_POTION);
  player->OnUseItemCard(ItemType::SMALLER_POTION);
  // Two potions still give 0.5, not 0.25, because the scale is set and not multiplied. A smaller
  // spy can still be caught, as the next check shows.
  EXPECT_EQ(spy->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(player->CanBeCatched());
  player->OnUseItemCard(ItemType::STEALTH_POTION);
  EXPECT_FALSE(player->CanBeCatched());
  ASSERT_FALSE(renderer->materials().empty());
  EXPECT_EQ(renderer->materials()[0]->shaderName(), "Tiptoe/SeeThrough");
  EXPECT_NEAR(renderer->materials()[0]->GetFloat("_AlphaScale"), 0.3f, 1e-6f);

  // Clears what the stealth potion did, so that the uniform alone accounts for the spy being
  // uncatchable below.
  player->IsInvisiable = false;
  GameObject* uniform = Make("Uniform", spy);
  uniform->SetActive(false);
  player->ViewUniform = uniform;
  player->OnGainUniform();
  EXPECT_FALSE(player->CanBeCatched());
  EXPECT_FALSE(avatar->activeSelf());
  EXPECT_TRUE(uniform->activeSelf());
  EXPECT_EQ(player->CurrentView(), uniform);
}

TEST_F(PlayerTest, TheKeyIsKeptOnceAndTheDoorTakesIt) {
  player->OnGainKey();
  player->OnGainKey();
  EXPECT_TRUE(player->HasKey);
  EXPECT_TRUE(effectKey->activeSelf());
  // The key is a flag and not a count: two gains followed by one use leave nothing behind.
  player->OnUseKey();
  EXPECT_FALSE(player->HasKey);
  EXPECT_FALSE(effectKey->activeSelf()) << "the key shown on the spy went into the door";
}

TEST_F(PlayerTest, SetAvatarSwapsTheFigureAndRefusesAnIdWithoutAvatar) {
  GameObject* blue = Make("BlueSpy");
  Make("Hat", blue);
  world.MakeTemplate(blue);
  player->Avatars = {Ref<GameObject>(), Ref<GameObject>(blue)};
  spy->set_layer(LayerMask::NameToLayer("Player"));

  // With two avatars, 2 is the first id past the end, and -1 and 99 lie further out. Id 0 has an
  // empty slot too, yet raises no error, because the current id is left alone before its avatar
  // matters.
  for (int bad : {-1, 2, 99, 0 /* the current one: nothing to do */}) {
    const size_t before = Log::Captured().size();
    player->SetAvatar(bad);
    // The captured log keeps growing, so only the lines added by this one call are cut out and
    // counted.
    std::vector<Log::Line> lines(Log::Captured().begin() + static_cast<std::ptrdiff_t>(before), Log::Captured().end());
    EXPECT_EQ(player->ViewNormal.get(), avatar) << bad;
    EXPECT_EQ(player->currentAvatar(), 0) << bad;
    if (bad != 0) {
      ASSERT_EQ(lines.size(), 1u) << bad;
      EXPECT_TRUE(lines[0].error);
      EXPECT_NE(lines[0].text.find("no avatar for skin " + std::to_string(bad)), std::string::npos) << lines[0].text;
    }
  }
  player->SetAvatar(1);
  // The replaced figure is destroyed with the frame, so the search for it by name at the end needs
  // this step first.
  Step();
  GameObject* worn = player->ViewNormal.get();
  ASSERT_NE(worn, nullptr);
  EXPECT_NE(worn, blue);
  EXPECT_EQ(worn->parentObject(), spy);
  EXPECT_EQ(worn->layer(), spy->layer());
  EXPECT_EQ(player->currentAvatar(), 1);
  EXPECT_EQ(spy->transform()->Find("Avatar"), nullptr);  // the old figure is gone
}

TEST_F(PlayerTest, TheOutcomeNamesHowTheLevelEnded) {
  EXPECT_EQ(LevelOutcome(world), "");
  for (const auto& [cause, word] : std::vector<std::pair<LossCause, std::string>>{{LossCause::Caught, "caught"},
                                                                                  {LossCause::Shocked, "shocked"},
                                                                                  {LossCause::Fell, "fell"},
                                                                                  {LossCause::Beam, "beam"},
                                                                                  {LossCause::Unexplained, "lost"}}) {
    // A decided level keeps its first result, so each round has to set the level running again
    // before the next cause can register.
    manager->SetState(GameState::Running);
    manager->OnGameLose(cause);
    EXPECT_EQ(LevelOutcome(world), word);
  }
  manager->SetState(GameState::Running);
  manager->OnGameWin();
  EXPECT_EQ(LevelOutcome(world), "won");
}

// The first ending wins: neither a later loss with another cause nor a win may overwrite it.
TEST_F(PlayerTest, ADecidedLevelKeepsItsResultAndItsCause) {
  manager->OnGameLose(LossCause::Fell);    // a kill zone telling why
  manager->OnGameLose(LossCause::Caught);  // a guard arriving too late
  manager->OnGameWin();                    // the stairs reached while falling
  EXPECT_EQ(LevelOutcome(world), "fell");
}

TEST_F(PlayerTest, TheGiftAddsAChanceAndItsEffectSpinsHidesAndThenStartsTheFlyIn) {
  GameObject* gift = Make("GiftEffect", spy);
  gift->SetActive(false);
  auto* effect = gift->AddComponent<GiftBoxEffect>();
  player->EffectGiftBox = effect;
  const int before = PlayerData::Instance().GetChanceCount();
  player->OnGainGift();
  EXPECT_EQ(player->GiftCount, 1);
  EXPECT_EQ(PlayerData::Instance().GetChanceCount(), before + 1);
  EXPECT_TRUE(gift->activeSelf());
  Step(5);
  EXPECT_GT(std::fabs(gift->transform()->localEulerAngles().y), 1.0f);
  StepSeconds(0.5f);
  EXPECT_FALSE(gift->activeSelf());
  // The fly-in is scheduled at this point, not yet played, and the pending call survives the
  // effect object being hidden.
  EXPECT_TRUE(effect->IsInvoking("PlayFlyAnim"));
}

// Here the test talks to the record, and the installed hooks carry the card and the skin over to
// the spy, with no direct call to the player.
TEST_F(PlayerTest, TheRecordsCardsAndSkinsReachTheSpyAndTheReplayReadsItsEnd) {
  InstallPlayerHooks(world);
  GameObject* blue = Make("BlueSpy");
  world.MakeTemplate(blue);
  player->Avatars = {Ref<GameObject>(), Ref<GameObject>(blue)};
  PlayerData& record = PlayerData::Instance();
  record.AddItem(ItemType::SMALLER_POTION);
  record.UseItem(ItemType::SMALLER_POTION);
  EXPECT_NEAR(spy->transform()->localScale().x, 0.5f, 1e-6f);
  record.SetCurrentSkin(1);
  EXPECT_EQ(player->currentAvatar(), 1);

  auto& probe = world.GetSystem<ReplayEndProbe>();
  EXPECT_EQ(probe.Read(world), "");
  manager->OnGameLose(LossCause::Caught);
  EXPECT_EQ(probe.Read(world), "caught");

  // Without a spy in the scene the record's operations still work and reach nobody.
  world.Destroy(spy);
  // Destroy takes effect with the frame, so the calls below meet a scene that really has no spy.
  Step();
  record.AddItem(ItemType::STEALTH_POTION);
  record.UseItem(ItemType::STEALTH_POTION);
  // The skin was 1 until now, so reading back 0 proves that the record changed even with no one
  // listening.
  record.SetCurrentSkin(0);
  EXPECT_EQ(record.currentSkin, 0);
}

}  // namespace
}  // namespace tiptoe::testing
