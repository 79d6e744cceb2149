// Checks a screenshot of the shop, the settings, the offline reward, the item-unlock popup, the
// title screen (after a skill upgrade) or the start screen of a level that cannot be skipped for
// what must be there, not pixel for pixel. The same screens are built here from the shipped prefabs
// and laid out for the screenshot's size: every label the look needs is shown with its text, on one
// line, inside its rectangle and the window, with its colour drawn there in the screenshot; icon
// labels use glyphs the icon font has; buttons lie inside the window without overlapping; skin
// icons are drawn from their avatars. Exit status 0 when all hold.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/setup/registration.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_layout.h"
#include "game/config/game_config.h"
#include "game/config/items_config.h"
#include "game/config/skins_config.h"
#include "game/play/level_flow.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/popup_effect.h"
#include "game/screens/hud_popups.h"
#include "game/screens/skill_button.h"
#include "game/screens/skins_popup.h"
#include "game/states/state_manager.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace tiptoe {
namespace {

// Decodes the PNG into a Shot and builds the same HUD in a World of that size. The look named on
// the command line selects a branch of main that brings up one screen and fills a list of labels
// and a list of buttons. One last layout follows, then CheckLabel and CheckButtons compare the
// built objects with the window, with each other and with the pixels. Failed checks go through
// Fail, which counts them, and that count decides between exit status 0 and 1.
struct Label {
  std::string path;  // below the HUD's root
  std::string text;  // empty: any text
};

// Three bytes per pixel, rows from the top down as stb_image delivers them, while the UI measures
// from the bottom up. Count does the conversion, so callers pass UI boxes unchanged.
struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Pixels inside the UI-space box (origin bottom-left) within `tolerance` of the colour.
  int Count(Rect box, Color c, int tolerance) const {
    int n = 0;
    // Edges are rounded outwards and then clamped to the picture: a box from 10.4 to 20.2 covers
    // columns 10 to 20. A box wholly outside leaves an empty range and counts 0, so the index
    // below stays within rgb.
    const int x0 = std::max(0, int(std::floor(box.xMin()))), x1 = std::min(width, int(std::ceil(box.xMax())));
    const int y0 = std::max(0, int(std::floor(box.yMin()))), y1 = std::min(height, int(std::ceil(box.yMax())));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Flips the row: in a picture 1280 high, UI row 0 is stored row 1279.
        const unsigned char* p = &rgb[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3];
        // Colours are 0 to 1 and bytes 0 to 255, and each channel must match by itself. With a
        // tolerance of 40, a channel of 0.5 (127.5) accepts bytes 88 to 167.
        if (std::abs(p[0] - c.r * 255) <= tolerance && std::abs(p[1] - c.g * 255) <= tolerance &&
            std::abs(p[2] - c.b * 255) <= tolerance)
          ++n;
      }
    return n;
  }
};

// Shared by the checks. A failure is printed and counted but does not end the run, so one run
// reports every problem it meets.
int failures = 0;
void Fail(const std::string& what) {
  std::fprintf(stderr, "screen_shot_check: %s\n", what.c_str());
  ++failures;
}

// Built from two opposite world corners, so it describes a rectangle that is not rotated. The
// result is compared directly with screenshot pixels, which holds only once LayoutUI has run for
// the screenshot's size.
Rect BoxOf(const GameObject* go) {
  const auto* rect = go->GetComponent<RectTransform>();
  if (!rect) return {};
  const auto c = rect->GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Half a pixel of slack on each side keeps rounding in the layout from failing an element that
// sits exactly on the window's edge.
bool Inside(Rect inner, const Shot& shot) {
  return inner.xMin() >= -0.5f && inner.yMin() >= -0.5f && inner.xMax() <= shot.width + 0.5f &&
         inner.yMax() <= shot.height + 0.5f;
}

// Sharing up to one pixel is allowed, so neighbours that touch pass. Spans 0 to 100 and 99 to 200
// do not overlap, since 99 < 99 is false; 98 to 200 does, if the other axis overlaps too.
bool Overlap(Rect a, Rect b) {
  return a.xMin() < b.xMax() - 1 && b.xMin() < a.xMax() - 1 && a.yMin() < b.yMax() - 1 && b.yMin() < a.yMax() - 1;
}

// A label that is missing, hidden or has the wrong text returns at once, because the later checks
// would say nothing useful about it. From the layout on, failures add up, so one label can report
// several.
void CheckLabel(GameObject* ui, const Label& l, const Shot& shot) {
  Transform* t = ui->transform()->Find(l.path);
  if (!t || !t->gameObject()->activeInHierarchy()) return Fail(l.path + ": not shown");
  auto* text = t->gameObject()->GetComponent<Text>();
  if (!text) return Fail(l.path + ": no label");
  if (!l.text.empty() && text->text() != l.text)
    return Fail(l.path + ": says \"" + text->text() + "\", not \"" + l.text + "\"");
  const TextLayoutResult layout = text->Layout();
  std::u32string shown;
  for (const auto& line : layout.lines) shown += line;
  std::u32string wanted = DecodeUtf8(text->text());
  // Spaces are left out of the comparison, so one dropped by the layout is no failure. A wrapped
  // text still fails on the line count, and a shortened one on the missing characters.
  std::erase(wanted, U' ');
  std::erase(shown, U' ');
  if (layout.lines.size() != 1 || shown != wanted) Fail(l.path + ": \"" + text->text() + "\" does not fit on one line");
  const Rect box = BoxOf(t->gameObject());
  // Line widths are in the label's own units and the box is in window pixels. A rectangle 200
  // units wide drawn 100 pixels wide gives 0.5, so a line of 190 units counts as 95 pixels and
  // fits. The lower bound of 1 prevents a division by zero.
  const float scale = box.width / std::max(1.0f, text->GetComponent<RectTransform>()->rect().width);
  if (!layout.lineWidths.empty() && layout.lineWidths[0] * scale > box.width + 1)
    Fail(l.path + ": text wider than its rectangle");
  if (!Inside(box, shot)) Fail(l.path + ": outside the window");
  // An icon label is text in a special font, so a character without a glyph would pass the text
  // checks above. If the icon font itself cannot be had, each character fails.
  if (text->font == Font::kIconFontName) {
    auto icons = Font::Icons();
    for (char32_t c : DecodeUtf8(text->text()))
      if (!icons || !icons->HasGlyph(c)) Fail(l.path + ": the icon font has no such glyph");
  }
  // The glyphs' colour, anti-aliased edges aside, shows inside the label's rectangle.
  const int drawn = shot.Count(box, text->color(), 40);
  // The demand grows with the square of the height, with a floor of 6 pixels: a label 40 high
  // needs 6 (1600 / 400 is only 4), one 100 high needs 25.
  const int needed = std::max(6, int(box.height * box.height / 400));
  if (drawn < needed)
    Fail(l.path + ": \"" + text->text() + "\" not drawn (" + std::to_string(drawn) + " pixels of its colour)");
}

// Each box is compared with those before it in the list, so a pair is tested and reported once. A
// button that is not shown fails and is skipped, since it has no box worth comparing.
void CheckButtons(GameObject* ui, const std::vector<std::string>& paths, const Shot& shot) {
  std::vector<std::pair<std::string, Rect>> boxes;
  for (const std::string& p : paths) {
    Transform* t = ui->transform()->Find(p);
    if (!t || !t->gameObject()->activeInHierarchy()) {
      Fail(p + ": button not shown");
      continue;
    }
    const Rect box = BoxOf(t->gameObject());
    if (!Inside(box, shot)) Fail(p + ": button outside the window");
    for (const auto& [other, otherBox] : boxes)
      if (Overlap(box, otherBox)) Fail(p + ": overlaps " + other);
    boxes.emplace_back(p, box);
  }
}

// The level the screens are shown for, on its start screen.
class ShownLevel final : public LevelFlow {
 public:
  explicit ShownLevel(int level) : level_(level) {}
  // Together with the fixed Start state below, this is all the level tells the screens. The other
  // overrides do nothing, so nothing the screens call can move the level on.
  int GetCurrentLevel() const override { return level_; }
  GameState GetGameState() const override { return GameState::Start; }
  void StartLevel() override {}
  void SetSkipPrepare(bool) override {}
  void ResetCurrentScene(bool) override {}
  void GoNextScene() override {}
  void OnGameWin() override {}

 private:
  int level_;
};

// Fixed steps of 1/60 s make the run independent of the machine's speed. The 40 frames used for
// popups are about 0.67 s.
void Tick(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Tick(1.0f / 60.0f);
}

}  // namespace
}  // namespace tiptoe

// Returns 0 when all checks hold, 1 when at least one failed, and 2 when nothing could be checked:
// wrong arguments, an unreadable picture, a world that cannot be built or an unknown look.
int main(int argc, char** argv) {
  using namespace tiptoe;
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: screen_shot_check prepare|skill|shop0..shop3|settings|offline|unlock|noskip FILE.png\n");
    return 2;
  }
  const std::string look = argv[1];
  Shot shot;
  int channels = 0;
  // The final 3 makes stb_image convert to RGB whatever the file holds, which the three-byte
  // indexing in Count relies on. `channels` receives the file's own count and is not used.
  unsigned char* pixels = stbi_load(argv[2], &shot.width, &shot.height, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "screen_shot_check: cannot read %s\n", argv[2]);
    return 2;
  }
  shot.rgb.assign(pixels, pixels + size_t(shot.width) * size_t(shot.height) * 3);
  stbi_image_free(pixels);

  // The process id gives each run its own data folder, so parallel runs do not share saved
  // progress. The path is set before the world is prepared and the player's record first used.
  const auto data = std::filesystem::temp_directory_path() / ("screen-shot-check-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  Application::SetPersistentDataPath(data);
  Screen::SetSize(shot.width, shot.height);
  World world;
  std::string error;
  GameObject* ui = nullptr;
  // The prefab is instantiated only if the world was prepared, and either step leaves its reason
  // in `error`.
  if (!PrepareWorld(world, &error) || !(ui = SceneFiles::InstantiatePrefab(world, "Prefabs/HUD", nullptr, &error))) {
    std::fprintf(stderr, "screen_shot_check: %s\n", error.c_str());
    return 2;
  }
  PlayerData& record = PlayerData::Instance();
  auto* screens = ui->transform()->Find("Screens")->gameObject()->GetComponent<StateManager>();
  const std::string hud = "Screens/Prepare/PrepareHUD/";
  std::vector<Label> labels;
  std::vector<std::string> buttons;
  // Level 4 brings the first item: its start screen greys SKIP and says why.
  ShownLevel level4(4);
  // Enlisted before the start screen is shown, so the level is known when the SKIP button picks
  // its look. Leave at the end undoes it while both the world and level4 still exist.
  if (look == "noskip") LevelFlow::Enlist(world, level4);
  if (look == "noskip") {
    screens->SetState(1);
    Tick(world, 2);
    const std::string skip = "Screens/Start/SkipButton/";
    // The greyed look must replace the usual one, not lie over it, so the usual label has to exist
    // and be hidden.
    if (Transform* usual = ui->transform()->Find(skip + "Label"); !usual || usual->gameObject()->activeInHierarchy())
      Fail(skip + "Label: the pressable look is shown on a level that cannot be skipped");
    labels = {{skip + "Unavailable/Label", "SKIP"}, {skip + "Unavailable/Reason", "New item: no skip"}};
    buttons = {"Screens/Start/BackButton", "Screens/Start/SkipButton"};
  } else if (look == "prepare" || look == "skill") {
    // Enough gold for both looks: 5000 covers the first price of 300, and the 4700 left after the
    // upgrade covers 600. The gold button therefore keeps its NORMAL look with the UPGRADE label.
    record.gold = 5000;
    screens->SetState(0);
    Tick(world, 2);
    std::string lv = "Lv.1", cost = "300";
    if (look == "skill") {
      ui->transform()->Find(hud + "GoldSkill")->gameObject()->GetComponent<SkillButton>()->UpgradeSkill(true);
      lv = "Lv.2", cost = "600";
    }
    Tick(world, 2);
    labels = {{hud + "SettingsButton/Icon", ""},
              {hud + "GoldPanel/Icon", ""},
              {hud + "GoldPanel/Value", ""},
              {hud + "LevelStrip/Left", "1F"},
              {hud + "LevelStrip/Right", "15F"},
              {hud + "ShopButton/Icon", ""},
              {hud + "ShopButton/Label", "SKINS"},
              {hud + "GoldSkill/Name", "GOLD BONUS"},
              {hud + "GoldSkill/Lv", lv},
              {hud + "GoldSkill/Price/Cost", cost},
              {hud + "GoldSkill/Looks/NORMAL/Label", "UPGRADE"},
              {hud + "SpeedSkill/Name", "SPEED BONUS"},
              {hud + "OfflineSkill/Name", "OFFLINE BONUS"},
              {"Screens/Prepare/PlayButton/Label", "PLAY"}};
    // Not only buttons: the title, the gold panel and the level strip are listed too, so that
    // nothing lies over them either.
    buttons = {hud + "SettingsButton",
               hud + "GoldPanel",
               hud + "LevelStrip",
               hud + "ShopButton",
               hud + "GoldSkill",
               hud + "SpeedSkill",
               hud + "OfflineSkill",
               "Screens/Prepare/Title",
               "Screens/Prepare/PlayButton",
               "Screens/Prepare/GoldADSButton",
               "Screens/Prepare/RemoveADSButton"};
  } else if (look.rfind("shop", 0) == 0 && look.size() == 5 && look[4] >= '0' && look[4] <= '3') {
    // The condition above admits only the digits 0 to 3, so `page` is a valid index into the
    // four-entry arrays below. "shop2" gives page 2, the chest skins.
    const int page = look[4] - '0';
    screens->SetState(0);
    auto* shop = ui->transform()->Find("SkinsPopup")->gameObject()->GetComponent<SkinsPopup>();
    shop->Show();
    Tick(world, 2);
    shop->pager->GoToPage(page, false);
    Tick(world, 2);
    const char* overlays[] = {"Buy1", "Buy2", "ChestInfo", "LuckInfo"};
    const char* captions[] = {"SHOP SKINS I", "SHOP SKINS II", "CHEST SKINS", "LUCKY SKINS"};
    const std::string panel = "SkinsPopup/Panel/";
    const std::string overlay = panel + overlays[page] + "/";
    labels = {{panel + "Title", "SKINS"},
              {panel + "Icon", ""},
              {panel + "CloseButton/Icon", ""},
              {overlay + "Caption", captions[page]}};
    buttons = {panel + "CloseButton", panel + "Previous", panel + "Next"};
    const SkinsConfig* skins = GameConfig::Instance().GetConfig<SkinsConfig>();
    // Pages 0 and 1 sell skins, so they need a buy button with the configured price. Pages 2 and 3
    // say how their skins are won instead.
    if (page < 2) {
      labels.push_back({overlay + "Bottom/BuyButton/Label", "RANDOM SKIN"});
      labels.push_back(
          {overlay + "Bottom/BuyButton/Cost", std::to_string(skins->GetSkinCost(static_cast<SkinType>(page)).price)});
      buttons.push_back(overlay + "Bottom/BuyButton");
    } else {
      labels.push_back({overlay + "Bottom/Label", page == 2 ? "WON FROM CHESTS" : "WON WITH LUCK"});
    }
    // The first page also offers the starting look.
    std::vector<int> ids;
    if (page == 0) ids.push_back(SkinButton::kStartingSkin);
    for (const SkinData& s : skins->GetSkinDatas(static_cast<SkinType>(page))) ids.push_back(s.id);
    for (const int id : ids) {
      const std::string item = panel + "Pager/Pages/Page" + std::to_string(page) + "/Skin" + std::to_string(id);
      buttons.push_back(item);
      Transform* icon = ui->transform()->Find(item + "/SkinIcon");
      // A missing icon object, a missing RawImage and a missing texture all end in the same
      // failure, and the pixel test is skipped for that skin.
      auto* raw = icon ? icon->gameObject()->GetComponent<RawImage>() : nullptr;
      if (!raw || !raw->texture) {
        Fail(item + ": no skin icon");
        continue;
      }
      // The figure's silhouette: pixels unlike the button's own background.
      const Rect box = BoxOf(icon->gameObject());
      const int background = shot.Count(box, Color(0x3A / 255.0f, 0x4E / 255.0f, 0x68 / 255.0f), 12);
      const int area = int(box.width * box.height);
      // Whatever is not background counts as figure, and a tenth of the box is enough: a box of
      // 100 by 100 needs 1000 such pixels.
      if (area - background < area / 10) Fail(item + ": the skin's figure is not drawn");
    }
  } else if (look == "settings") {
    ui->transform()->Find("SettingPopup")->gameObject()->GetComponent<PopupEffect>()->ShowPopup(true);
    Tick(world, 40);
    const std::string p = "SettingPopup/Panel/";
    labels = {{p + "Title", "SETTINGS"},
              {p + "Icon", ""},
              {p + "SoundRow/Label", "SOUND"},
              {p + "SoundRow/Icon", ""},
              {p + "SoundRow/Switch/On/Label", "ON"},
              {p + "VibrationRow/Label", "VIBRATION"},
              {p + "VibrationRow/Icon", ""},
              {p + "VibrationRow/Switch/On/Label", "ON"},
              {p + "CloseButton/Icon", ""}};
    buttons = {p + "CloseButton", p + "SoundRow/Switch", p + "VibrationRow/Switch"};
  } else if (look == "offline") {
    GameObject* popup = ui->transform()->Find("OfflineRewardPopup")->gameObject();
    popup->GetComponent<PopupEffect>()->ShowPopup(true);
    popup->GetComponent<OfflineRewardPopup>()->SetRewardCount(600);
    Tick(world, 40);
    const std::string p = "OfflineRewardPopup/Panel/";
    labels = {{p + "Title", "OFFLINE REWARD"},
              {p + "Clock", ""},
              {p + "Reward/Icon", ""},
              {p + "Reward/Value", "600"},
              {p + "MultipleButton/Label", "GET X3"},
              {p + "MultipleButton/Icon", ""},
              {p + "CollectButton/Label", "COLLECT"}};
    buttons = {p + "Title", p + "Reward", p + "MultipleButton", p + "CollectButton"};
  } else if (look == "unlock") {
    record.AddItem(ItemType::GUN);  // the first card of a type opens the popup
    Tick(world, 40);
    const std::string p = "ItemUnLockPopup/Panel/";
    // Read from the configuration, so renaming the item there does not break this check.
    const std::string name = GameConfig::Instance().GetConfig<ItemsConfig>()->GetItemData(ItemType::GUN).name;
    labels = {{p + "Title", "NEW ITEM CARD"},
              {p + "Icon", ""},
              {p + "GUN/Icon", ""},
              {p + "Name", name},
              {p + "UseButton/Label", "USE IT"}};
    buttons = {p + "Title", p + "GUN", p + "Name", p + "Description", p + "UseButton"};
  } else {
    std::fprintf(stderr, "screen_shot_check: unknown look %s\n", look.c_str());
    return 2;
  }
  // Done after the last tick and before any box is read, so the rectangles belong to the final
  // state of the screen at the screenshot's size.
  LayoutUI(world, shot.width, shot.height);
  for (const Label& l : labels) CheckLabel(ui, l, shot);
  CheckButtons(ui, buttons, shot);
  std::filesystem::remove_all(data);
  if (look == "noskip") LevelFlow::Leave(world, level4);
  if (failures == 0)
    std::printf("screen_shot_check: %s holds what it must (%dx%d)\n", look.c_str(), shot.width, shot.height);
  return failures == 0 ? 0 : 1;
}
