// The level screens' buttons and the hub's notifications.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "tests/screens/hub_fixture.h"
#include "tests/services/tip_overlay_fixture.h"

namespace tiptoe {
namespace {

// Presses the hub's button handlers directly and checks what each press leaves behind: analytics
// events by name, the journal of calls that reached the game manager, the player record and the
// log. The recording flow from HubTest stands in as the manager, and the store's answers are given
// by the test itself. The notification handlers are static members of UIManager and outlive a
// test, so every local Listener subscribed here is unsubscribed before it goes out of scope.
TEST_F(HubTest, PlaySendsTheFirstStartOnlyForAFreshRecordThenPlayThenStarts) {
  for (const auto& [savedLevel, startEvent] :
       std::vector<std::pair<int, std::string>>{{0, "game_first_start"}, {1, "game_start"}, {14, "game_start"}}) {
    SCOPED_TRACE(savedLevel);
    // The rounds share one fixture, so the recorded native calls and the journal are emptied
    // first; otherwise the second round would still see game_first_start from the first.
    std::filesystem::remove(data.path() / "native-calls.jsonl");
    calls.clear();
    PlayerData::Instance().level = savedLevel;
    hub->OnPlayButtonClick();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{startEvent, "play"}));
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
  }
}

TEST_F(HubTest, BackReopensTheLevelOnItsStartScreen) {
  hub->OnBackButtonClick();
  EXPECT_EQ(EventNames(), std::vector<std::string>{"back"});
  EXPECT_EQ(calls, (std::vector<std::string>{"skipPrepare=false", "reset(back)"}));
}

TEST_F(HubTest, SkipCountsTheLevelAsPassedAndSavesBeforeLeaving) {
  level = 6;
  PlayerData::Instance().level = 5;
  std::vector<int> savedAtNext;
  // Setting onNext replaces the flow's own "next" entry, so the record is read at the very moment
  // of leaving. A save made after GoNextScene would show 5 here instead of 6, and leaving twice
  // would give two entries.
  flow.onNext = [&] {
    PlayerData::ResetInstanceForTests();  // what the save file holds when the next level loads
    savedAtNext.push_back(PlayerData::Instance().level);
  };
  hub->OnSkipButtonClick();
  EXPECT_EQ(savedAtNext, std::vector<int>{6});
}

TEST_F(HubTest, SkipEventButtonsOnlySendTheirEvents) {
  hub->OnADSkipButtonClick();
  hub->OnFailADSkipButtonClick();
  hub->OnPrivacyClick();
  // Three presses give two events: the privacy button sends none.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"skip", "fail_skip"}));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(RewardedShown() + InterstitialsShown(), 0);
}

TEST_F(HubTest, SoundToggledTwiceIsBackWithTheMusicUpdatedEachTime) {
  PlayerData& record = PlayerData::Instance();
  const bool first = record.sound;
  hub->OnSoundSettingClick();
  EXPECT_EQ(record.sound, !first);
  hub->OnSoundSettingClick();
  EXPECT_EQ(record.sound, first);
  EXPECT_EQ(calls, (std::vector<std::string>{"music", "music"}));
  const auto lines = LogLines();
  // One flip goes each way, so both lines must appear whatever value the setting started with.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Sound Enable:False"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Sound Enable:True"), lines.end());
  // A setting is no change of progress: the next save of the record takes it along.
  EXPECT_FALSE(record.dirty);
}

TEST_F(HubTest, VibrationToggleLogsTheNewValue) {
  PlayerData& record = PlayerData::Instance();
  record.vibration = true;
  hub->OnVibrationSettingClick();
  EXPECT_FALSE(record.vibration);
  const auto lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Vibration Enable:False"), lines.end());
  EXPECT_TRUE(calls.empty());
}

TEST_F(HubTest, SaveWritesTheSettingsChangedInMemory) {
  hub->OnSoundSettingClick();
  const bool sound = PlayerData::Instance().sound;
  // A settings click leaves the record's dirty flag unset, so Save cannot count on the click to
  // have marked the record.
  hub->Save();
  PlayerData::ResetInstanceForTests();
  EXPECT_EQ(PlayerData::Instance().sound, sound);
}

TEST_F(HubTest, SaveAndPrivacyAnswerWithATip) {
  TipOverlayParts overlay(world);
  struct Case {
    void (UIManager::*press)();
    bool folderUsable;
    const char* tip;
  };
  for (const Case& c :
       {Case{&UIManager::Save, true, UIManager::kSavedTip}, Case{&UIManager::Save, false, UIManager::kNotSavedTip},
        Case{&UIManager::OnPrivacyClick, true, UIManager::kPrivacyTip}}) {
    SCOPED_TRACE(c.tip);
    // A data folder that is a file cannot take the save.
    const std::filesystem::path occupied = data.path() / "occupied";
    std::ofstream(occupied) << "x";
    if (!c.folderUsable) Application::SetPersistentDataPath(occupied);
    (hub->*c.press)();
    // The usable folder is back before time runs on, so only the press itself meets the failing
    // one.
    Application::SetPersistentDataPath(data.path());
    StepSeconds(0.6f);
    EXPECT_TRUE(overlay.Showing(c.tip)) << overlay.label->text();
    StepSeconds(5);
  }
}

TEST_F(HubTest, DoubleSubscriptionIsRaisedTwiceAndOneUnsubscriptionRemovesOne) {
  Listener listener;
  UIManager::onGoldChangedHandler.Subscribe(&listener, &Listener::Changed);
  UIManager::onGoldChangedHandler.Subscribe(&listener, &Listener::Changed);
  hub->OnGoldChanged();
  EXPECT_EQ(listener.raised, 2);
  // Each Unsubscribe drops one of the two equal entries: the next raise adds 1 (2 to 3), and after
  // the second removal it adds nothing.
  UIManager::onGoldChangedHandler.Unsubscribe(&listener, &Listener::Changed);
  hub->OnGoldChanged();
  EXPECT_EQ(listener.raised, 3);
  UIManager::onGoldChangedHandler.Unsubscribe(&listener, &Listener::Changed);
  hub->OnGoldChanged();
  EXPECT_EQ(listener.raised, 3);
}

TEST_F(HubTest, PurchaseAndRestoreAnnounceAdRemovalOnlyOnSuccess) {
  Listener listener;
  UIManager::onPurchaseRemoveADSHandler.Subscribe(&listener, &Listener::Changed);
  hub->OnRemoveADS();
  EXPECT_EQ(listener.raised, 0);  // the store has not answered
  sdk->rechargeSuccess();
  EXPECT_EQ(listener.raised, 1);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);

  // The count is cumulative: 1 from the purchase, still 1 after the failed restore, 2 after the
  // successful one.
  hub->OnRestoreClick();
  sdk->restoreRechargeFail();
  EXPECT_EQ(listener.raised, 1);
  hub->OnRestoreClick();
  sdk->restoreRechargeSuccess();
  EXPECT_EQ(listener.raised, 2);
  UIManager::onPurchaseRemoveADSHandler.Unsubscribe(&listener, &Listener::Changed);
}

TEST_F(HubTest, ButtonsOfASceneWithoutAManagerDoNothingToTheLevel) {
  // This takes the flow away as manager but keeps its SoundSettingChanged subscription, so the
  // sound click can still reach the journal.
  WithoutManager();
  hub->OnPlayButtonClick();
  hub->OnBackButtonClick();
  hub->OnRetryButtonClick();
  hub->OnViewADSToNext(false);
  hub->OnSoundSettingClick();
  // Set only after the play click, which needs the fresh record's level 0 to send
  // game_first_start.
  PlayerData::Instance().level = 8;
  hub->OnSkipButtonClick();
  EXPECT_EQ(PlayerData::Instance().level, 8);           // no level played, so none passed
  EXPECT_EQ(calls, std::vector<std::string>{"music"});  // the music follows the setting all the same
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"game_first_start", "play", "back"}));
}

}  // namespace
}  // namespace tiptoe
