#pragma once
// A few flags of the installation, kept in the settings store under keys that start with
// GAME_TOKEN: the new-player marker, the player name, the valid-user and notice flags.
#include <memory>
#include <string>
#include <string_view>

namespace tiptoe {

class GameUserInfo {
 public:
  static constexpr const char* GAME_TOKEN = "wqm5820";

  // The single record, created on first use.
  static GameUserInfo& instance();
  // Drops the single record so that the next instance() starts afresh (tests).
  static void ResetInstanceForTests();

  // Every scene calls this on creation. The first call of an installation stores the new-player
  // marker and the default name and sends "createnickname"; every other call loads the name.
  void init();

  // True exactly once per installation: reading it stores the marker.
  bool isNewPlayer();
  // Stores the marker whatever the value.
  void set_isNewPlayer(bool value);

  const std::string& playerName() const { return _playerName; }
  void set_playerName(std::string_view name);

  // The stored flag as a positive decimal number, or "0" for anything else.
  std::string isValidUser() const;
  void set_isValidUser(std::string_view value);
  std::string isNotice() const;
  void set_isNotice(std::string_view value);

  const std::string CODE_NEW = std::string(GAME_TOKEN) + "CODE_NEW";
  const std::string CODE_PLAYNAME = std::string(GAME_TOKEN) + "PLAYNAME";
  const std::string CODE_ISVALIDUSER = std::string(GAME_TOKEN) + "CODE_ISVALIDUSER";
  const std::string CODE_NOTICE = std::string(GAME_TOKEN) + "CODE_NOTICE";

 private:
  static inline std::unique_ptr<GameUserInfo> _instance;
  std::string _playerName = "Player";
};

}  // namespace tiptoe
