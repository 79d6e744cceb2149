/*
 * Sends events through the SDK manager and checks the JSON payloads, the timestamps inside them
 * and the log lines they leave. A test first sets what a payload is built from, such as
 * currentLevelSource, the clock through DateTime::SetNow or the player record, because these are
 * read at the moment of sending. Tests that expect delivery also call MakeBridge before sending;
 * without a bridge the call is dropped and only logged. Results come back through NativeLines,
 * SentEvents and LogLines in the order they were sent.
 */
#include <chrono>

#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

using AnalyticsTest = ServicesTest;

// A moment as local wall-clock time.
DateTime At(int y, int mo, int d, int h, int mi, int s, int64_t extraTicks = 0) {
  // FromCivil takes whole seconds, so extraTicks supplies the fraction. A tick is 100 ns: 5'000 of
  // them make the 0.5 ms used in the rounding cases below.
  DateTime t = DateTime::FromCivil(y, mo, d, h, mi, s);
  t.ticks += extraTicks;
  return t;
}

// Seconds from 1970-01-01 to that civil day, worked out without DateTime.
int64_t DaysSince1970(int y, unsigned mo, unsigned d) {
  using namespace std::chrono;
  // sys_days counts whole days, so 1970-01-02 gives 1, and callers multiply by 86400 before adding
  // the time of day. Using std::chrono keeps the expected values independent of the DateTime
  // arithmetic under test.
  return sys_days(year_month_day(year(y), month(mo), day(d))).time_since_epoch().count();
}

TEST_F(AnalyticsTest, LevelEventReachesTheNativeSideByteForByte) {
  MakeBridge();
  sdk->currentLevelSource = [] { return std::optional<int>(5); };
  sdk->sendGameActEvent("play");

  const auto lines = NativeLines();
  // ASSERT rather than EXPECT: indexing an empty vector below would be undefined behaviour.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["class"], "com.quorbex.sdk.support.QBKilnBridge");
  EXPECT_EQ(lines[0]["method"], "QB_logCustomEvent");
  ASSERT_EQ(lines[0]["args"].size(), 2u);
  EXPECT_EQ(lines[0]["args"][0], "");
  // Compared as text, not as parsed JSON, so a changed key order or a flag sent as a real boolean
  // instead of "true" also fails.
  EXPECT_EQ(
      lines[0]["args"][1],
      R"({"category":"level","action":"5","param1":"play","param2":"","param3":"","type":"act","gv":"20200123_1","isPf":"true","isAd":"false"})");
}

// One event from each sender, expected in sending order. The level number goes into action only
// for game acts, which move the event name to param1 and are the ones with isAd "false". The pay
// event fills its three params with product, price and currency.
TEST_F(AnalyticsTest, EveryFamilyFillsItsRecordAsDocumented) {
  MakeBridge();
  sdk->currentLevelSource = [] { return std::optional<int>(12); };
  sdk->sendCommActEvent("active_user");
  sdk->sendRealizaEvent("ban_ad");
  sdk->sendPayEvent("paySuccess");
  sdk->sendGameActEvent("Unlocking_skillsGUN");

  EXPECT_EQ(
      SentEvents(),
      (std::vector<std::string>{
          R"({"category":"","action":"active_user","param1":"","param2":"","param3":"","type":"act","gv":"20200123_1","isPf":"true","isAd":"true"})",
          R"({"category":"","action":"ban_ad","param1":"","param2":"","param3":"","type":"realiza","gv":"20200123_1","isPf":"true","isAd":"true"})",
          R"({"category":"","action":"paySuccess","param1":"com.parsleyhaze.coppermoths.android.no_ads","param2":"3.99","param3":"USD","type":"pay","gv":"20200123_1","isPf":"true","isAd":"true"})",
          R"({"category":"level","action":"12","param1":"Unlocking_skillsGUN","param2":"","param3":"","type":"act","gv":"20200123_1","isPf":"true","isAd":"false"})",
      }));
}

// Calls EventPayload directly, so no bridge is needed. The byte 0xFF can't occur in UTF-8 and must
// come out as U+FFFD (EF BF BD) instead of making the JSON writer throw.
TEST_F(AnalyticsTest, PayloadEscapesTextsAndSurvivesBrokenBytes) {
  EventInfo e;
  e.action = "say \"hi\"\n";
  // The literal is split because "b" is a hex digit: written in one piece, the escape would read
  // on as \xffb.
  e.param1 = std::string(
      "bad\xff"
      "byte");
  e.type = "act";
  const std::string json = EventPayload(e);
  const auto parsed = nlohmann::ordered_json::parse(json);
  EXPECT_EQ(parsed["action"], "say \"hi\"\n");
  EXPECT_EQ(parsed["param1"],
            "bad\xEF\xBF\xBD"
            "byte");
  // A plain EventInfo has isPf off; the payloads sent through the manager above carry "true".
  EXPECT_EQ(parsed["isPf"], "false");
  EXPECT_EQ(parsed.size(), 9u);
}

// Starts at 23:00:00 and 23:00:40, success at 23:01:45. The success is stamped base + 105, and its
// duration is 105 - 40 = 65 seconds.
TEST_F(AnalyticsTest, StartAndSuccessCarryTimeStampAndDuration) {
  MakeBridge();
  sdk->currentLevelSource = [] { return std::optional<int>(3); };
  const DateTime t0 = At(2026, 12, 22, 23, 0, 0);
  const int64_t base = DaysSince1970(2026, 12, 22) * 86400 + 23 * 3600;

  DateTime::SetNow(t0);
  sdk->sendGameActEvent("start");
  DateTime::SetNow(At(2026, 12, 22, 23, 0, 40));
  sdk->sendGameActEvent("start");  // the duration counts from the later start
  DateTime::SetNow(At(2026, 12, 22, 23, 1, 45));
  sdk->sendGameActEvent("success");

  const auto events = SentEvents();
  ASSERT_EQ(events.size(), 3u);
  const auto first = nlohmann::ordered_json::parse(events[0]);
  EXPECT_EQ(first["param2"], std::to_string(base));
  EXPECT_EQ(first["param3"], "");
  const auto success = nlohmann::ordered_json::parse(events[2]);
  EXPECT_EQ(success["param1"], "success");
  EXPECT_EQ(success["param2"], std::to_string(base + 105));
  EXPECT_EQ(success["param3"], "65");
  // The success leaves startTime as it was, at the later start.
  EXPECT_EQ(sdk->startTime, base + 40);
}

// With no start recorded the subtraction takes away 0, so the duration equals the whole timestamp.
// The second check pins the actual number, since two equal but wrong texts would pass the first.
TEST_F(AnalyticsTest, SuccessWithoutStartCountsFromZero) {
  MakeBridge();
  DateTime::SetNow(At(2027, 3, 1, 8, 15, 30));
  sdk->sendGameActEvent("success");
  const auto success = nlohmann::ordered_json::parse(SentEvents().at(0));
  EXPECT_EQ(success["param2"], success["param3"]);
  EXPECT_EQ(success["param2"], std::to_string(DaysSince1970(2027, 3, 1) * 86400 + 8 * 3600 + 15 * 60 + 30));
}

TEST_F(AnalyticsTest, GetTimeStampReadsLocalWallClockAndRoundsHalfToEven) {
  struct Case {
    DateTime now;
    int64_t seconds;
    int64_t milliseconds;
  };
  const int64_t second = DateTime::kTicksPerSecond;
  // Seconds and milliseconds are each rounded from the ticks, not one from the other: one tick
  // short of half a second gives 0 s but 500 ms. One tick past 2.5 s is no longer a tie, so it
  // rounds up to 3. Times before 1970 are negative.
  const Case cases[] = {
      {At(1970, 1, 1, 0, 0, 0), 0, 0},
      {At(1970, 1, 1, 0, 0, 0, second / 2 - 1), 0, 500},
      {At(1970, 1, 1, 0, 0, 0, second / 2), 0, 500},   // 0.5 s: to even, 0
      {At(1970, 1, 1, 0, 0, 1, second / 2), 2, 1500},  // 1.5 s: to even, 2
      {At(1970, 1, 1, 0, 0, 2, second / 2), 2, 2500},  // 2.5 s: to even, 2
      {At(1970, 1, 1, 0, 0, 2, second / 2 + 1), 3, 2500},
      {At(1970, 1, 1, 0, 0, 0, 5'000), 0, 0},   // 0.5 ms: to even, 0
      {At(1970, 1, 1, 0, 0, 0, 15'000), 0, 2},  // 1.5 ms: to even, 2
      {At(1969, 12, 31, 23, 59, 59), -1, -1000},
      {At(2026, 12, 22, 23, 10, 5), DaysSince1970(2026, 12, 22) * 86400 + 23 * 3600 + 10 * 60 + 5,
       (DaysSince1970(2026, 12, 22) * 86400 + 23 * 3600 + 10 * 60 + 5) * 1000},
  };
  for (const Case& c : cases) {
    DateTime::SetNow(c.now);
    EXPECT_EQ(SDKManager::GetTimeStamp(), c.seconds) << c.now.ToIso();
    EXPECT_EQ(SDKManager::GetMilliseconds(), c.milliseconds) << c.now.ToIso();
  }
}

// The stored level counts from zero, so 8 is sent as "9". An installed source that returns no
// value falls back the same way, while a value it does return is sent unchanged, without the + 1.
TEST_F(AnalyticsTest, LevelNumberComesFromTheFlowElseFromTheRecord) {
  MakeBridge();
  PlayerData::Instance().level = 8;
  sdk->sendGameActEvent("fail");  // nothing installed: the record's level + 1
  sdk->currentLevelSource = [] { return std::optional<int>(); };
  sdk->sendGameActEvent("fail");  // the flow has no level scene now
  sdk->currentLevelSource = [] { return std::optional<int>(31); };
  sdk->sendGameActEvent("fail");

  std::vector<std::string> actions;
  for (const auto& e : SentEvents()) actions.push_back(nlohmann::ordered_json::parse(e)["action"]);
  EXPECT_EQ(actions, (std::vector<std::string>{"9", "9", "31"}));
}

TEST_F(AnalyticsTest, LogHoldsTheEscapedPayloadAndThePlainOneWithoutBridge) {
  sdk->sendCommActEvent("game_start");
  const std::string plain =
      R"({"category":"","action":"game_start","param1":"","param2":"","param3":"","type":"act","gv":"20200123_1","isPf":"true","isAd":"true"})";
  std::string escaped;
  // Puts a backslash before each quote. Neither form is then a substring of the other, so each
  // search below proves its own log line.
  for (char c : plain) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);

  const auto lines = LogLines();
  auto contains = [&](const std::string& text) {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(contains(escaped));
  EXPECT_TRUE(contains(plain));
  // No bridge, so no native class: the call is dropped, and says so.
  EXPECT_TRUE(NativeLines().empty());
  EXPECT_TRUE(HasErrorContaining("QB_logCustomEvent not delivered"));
}

TEST_F(AnalyticsTest, WithBridgeOnlyTheEscapedLineIsLogged) {
  MakeBridge();
  sdk->sendCommActEvent("game_start");
  int payloadLines = 0;
  // The event name has no quotes in it, so this counts the escaped and the plain form alike; a
  // total of 1 means the second line is gone.
  for (const auto& line : LogLines())
    if (line.find("game_start") != std::string::npos) ++payloadLines;
  EXPECT_EQ(payloadLines, 1);
  EXPECT_EQ(SentEvents().size(), 1u);
}

}  // namespace
}  // namespace tiptoe
