#pragma once
// The screens' symbols, drawn from the icon font: a label with `font` "icons" and one of these as
// its text shows the symbol in the label's colour and size. Font Awesome 4 code points.
namespace tiptoe::Icons {

inline constexpr const char* kGold = "\uf0d6";       // a banknote
inline constexpr const char* kCoin = "\uf111";       // a plain disc, for coin stacks and sparks
inline constexpr const char* kKey = "\uf084";        // chest keys
inline constexpr const char* kChest = "\uf187";      // a chest (archive box)
inline constexpr const char* kSkill = "\uf0e7";      // a bolt: skill upgrades
inline constexpr const char* kUpgrade = "\uf062";    // an up arrow
inline constexpr const char* kItemCard = "\uf2c2";   // a card
inline constexpr const char* kSoundOn = "\uf028";    // a speaker with waves
inline constexpr const char* kSoundOff = "\uf026";   // a silent speaker
inline constexpr const char* kVibration = "\uf10b";  // a phone
inline constexpr const char* kSettings = "\uf013";   // a cog
inline constexpr const char* kShop = "\uf07a";       // a cart
inline constexpr const char* kSkin = "\uf21b";       // a spy's face
inline constexpr const char* kAdvert = "\uf03d";     // a video camera: watch a video
inline constexpr const char* kNoAdverts = "\uf05e";  // a ban sign
inline constexpr const char* kRestore = "\uf01e";    // a circular arrow
inline constexpr const char* kLock = "\uf023";       // locked
inline constexpr const char* kUnlock = "\uf09c";     // unlocked
inline constexpr const char* kGift = "\uf06b";       // a gift
inline constexpr const char* kPlay = "\uf04b";       // play
inline constexpr const char* kSkip = "\uf051";       // skip forward
inline constexpr const char* kCheck = "\uf00c";      // owned, done
inline constexpr const char* kClose = "\uf00d";      // close
inline constexpr const char* kStar = "\uf005";       // a star
inline constexpr const char* kClock = "\uf017";      // a clock: the offline reward
inline constexpr const char* kGun = "\uf05b";        // crosshairs
inline constexpr const char* kInvisible = "\uf070";  // a crossed-out eye
inline constexpr const char* kShrink = "\uf066";     // arrows pointing inwards

// Every symbol above, for checks that the font has them all.
inline constexpr const char* kAll[] = {kGold,      kCoin,     kKey,       kChest,    kSkill, kUpgrade,   kItemCard,
                                       kSoundOn,   kSoundOff, kVibration, kSettings, kShop,  kSkin,      kAdvert,
                                       kNoAdverts, kRestore,  kLock,      kUnlock,   kGift,  kPlay,      kSkip,
                                       kCheck,     kClose,    kStar,      kClock,    kGun,   kInvisible, kShrink};

}  // namespace tiptoe::Icons
