/*
 * Keeps a few per-installation values in PlayerPrefs behind one shared record. The player name is
 * also held in memory, so init() has to run before playerName() reflects what is stored; the two
 * flags are read from the store on every call and reduced to a positive number or "0".
 */
#include "game/services/game_user_info.h"

#include <charconv>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

// A flag reads as its number when that is a positive whole number, else as "0".
std::string ReadPositiveFlag(const std::string& key) {
  const std::string stored = PlayerPrefs::GetString(key);
  Log::Info("GameUserInfo " + key + ": " + stored);
  if (stored.empty()) return "0";
  int32_t number = 0;
  auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), number);
  // Both checks are needed: from_chars reports letters at the start and overflow through `ec`, but
  // "12a" parses as 12 and shows only in `end` stopping early.
  if (ec != std::errc() || end != stored.data() + stored.size()) {
    Log::Error("GameUserInfo: stored " + key + " \"" + stored + "\" is not a whole number; read as 0");
    return "0";
  }
  // Writing the number back normalises it: "007" becomes "7", and "-3" becomes "0".
  return number > 0 ? std::to_string(number) : "0";
}

}  // namespace

GameUserInfo& GameUserInfo::instance() {
  if (!_instance) _instance = std::make_unique<GameUserInfo>();
  return *_instance;
}

// References taken from instance() earlier dangle after this.
void GameUserInfo::ResetInstanceForTests() { _instance.reset(); }

void GameUserInfo::init() {
  // The check itself stores the marker, so it may be asked only once here; a second call would
  // already answer false.
  if (isNewPlayer()) {
    PlayerPrefs::SetString(CODE_PLAYNAME, _playerName);
    // The marker must survive a crash before the next regular save, or the nickname event would
    // be sent again.
    PlayerPrefs::Save();
    SDKManager::instance().sendCommActEvent("createnickname");
  } else {
    // Without a stored name the current one stays.
    _playerName = PlayerPrefs::GetString(CODE_PLAYNAME, _playerName);
  }
}

bool GameUserInfo::isNewPlayer() {
  if (!PlayerPrefs::GetString(CODE_NEW).empty()) return false;
  set_isNewPlayer(true);
  return true;
}

void GameUserInfo::set_isNewPlayer(bool) { PlayerPrefs::SetString(CODE_NEW, "notnew"); }

void GameUserInfo::set_playerName(std::string_view name) {
  _playerName = name;
  PlayerPrefs::SetString(CODE_PLAYNAME, name);
}

std::string GameUserInfo::isValidUser() const { return ReadPositiveFlag(CODE_ISVALIDUSER); }
void GameUserInfo::set_isValidUser(std::string_view value) { PlayerPrefs::SetString(CODE_ISVALIDUSER, value); }
std::string GameUserInfo::isNotice() const { return ReadPositiveFlag(CODE_NOTICE); }
void GameUserInfo::set_isNotice(std::string_view value) { PlayerPrefs::SetString(CODE_NOTICE, value); }

}  // namespace tiptoe
