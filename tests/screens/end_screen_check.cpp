// Checks a screenshot of the end-of-level screen (after a win, after a loss, the discount or free
// skin offer, or the chest screen) for what a player must find there, against the shipped prefab laid out at the
// screenshot's size: every label's text fits its box (nothing cut off, no line broken that the text does not break),
// every button lies inside the window and apart from the others, and in the picture each button
// shows its colour, each label and icon glyph shows pixels of its colour inside its box, and each
// skin picture shows a figure on its backing.
// Usage: end_screen_check SHOT.png RESOURCES win|lose|skin|free|chest. Exit status 0 when all hold.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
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
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_layout.h"
#include "game/screens/game_end_state.h"

namespace tiptoe {
namespace {

struct Box {
  float x0, y0, x1, y1;  // screen points, origin bottom-left
  bool Overlaps(const Box& o) const { return x0 < o.x1 - 1 && o.x0 < x1 - 1 && y0 < o.y1 - 1 && o.y0 < y1 - 1; }
};

Box BoxOf(GameObject* go) {
  auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vector3& c : corners) {
    b.x0 = std::min(b.x0, c.x), b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x), b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

bool Inside(GameObject* go, const char* type) {
  for (GameObject* up = go->parentObject(); up; up = up->parentObject()) {
    if (std::string(type) == "Button" && up->GetComponent<Button>()) return true;
  }
  return false;
}

class Checker {
 public:
  Checker(std::shared_ptr<Texture> shot, std::string name) : shot_(std::move(shot)), name_(std::move(name)) {}

  // Pixels inside `box` within `tolerance` of `colour` (0..1 channels), as a fraction of the box.
  float Share(const Box& box, Color colour, int tolerance, int* count = nullptr) const {
    const int h = shot_->height();
    int hits = 0, total = 0;
    for (int y = std::max(0, int(box.y0) + 1); y < std::min(h, int(box.y1) - 1); ++y) {
      for (int x = std::max(0, int(box.x0) + 1); x < std::min(shot_->width(), int(box.x1) - 1); ++x) {
        Color p = shot_->GetPixel(x, h - 1 - y);
        ++total;
        if (std::abs(p.r - colour.r) * 255 <= tolerance && std::abs(p.g - colour.g) * 255 <= tolerance &&
            std::abs(p.b - colour.b) * 255 <= tolerance)
          ++hits;
      }
    }
    if (count) *count = hits;
    return total ? float(hits) / float(total) : 0;
  }

  // The colour most pixels inside `box` have, to 1/32 of a channel.
  Color Commonest(const Box& box) const {
    const int h = shot_->height();
    std::map<int, int> counts;
    for (int y = std::max(0, int(box.y0) + 1); y < std::min(h, int(box.y1) - 1); ++y) {
      for (int x = std::max(0, int(box.x0) + 1); x < std::min(shot_->width(), int(box.x1) - 1); ++x) {
        Color p = shot_->GetPixel(x, h - 1 - y);
        ++counts[int(p.r * 31 + 0.5f) << 10 | int(p.g * 31 + 0.5f) << 5 | int(p.b * 31 + 0.5f)];
      }
    }
    int best = 0, seen = -1;
    for (auto [key, n] : counts)
      if (n > seen) best = key, seen = n;
    return Color{float(best >> 10 & 31) / 31, float(best >> 5 & 31) / 31, float(best & 31) / 31, 1};
  }

  void Fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", name_.c_str(), what.c_str());
    ok_ = false;
  }
  void Pass(const std::string& what) { std::printf("%s: %s\n", name_.c_str(), what.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::shared_ptr<Texture> shot_;
  std::string name_;
  bool ok_ = true;
};

std::string PathBelow(GameObject* go, GameObject* root) {
  std::string path = go->name();
  for (GameObject* up = go->parentObject(); up && up != root; up = up->parentObject()) path = up->name() + "/" + path;
  return path;
}

int Run(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: end_screen_check SHOT.png RESOURCES win|lose|skin|free|chest\n");
    return 2;
  }
  const std::string screen = argv[3];
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  auto shot = Texture::Decode(bytes.str(), argv[1], &error);
  if (!shot) {
    std::fprintf(stderr, "end_screen_check: %s\n", error.c_str());
    return 2;
  }
  Application::SetResourcesPath(argv[2]);
  Screen::SetSize(shot->width(), shot->height());
  World world;
  if (!PrepareWorld(world, &error)) {
    std::fprintf(stderr, "end_screen_check: %s\n", error.c_str());
    return 2;
  }
  GameObject* ui = SceneFiles::InstantiatePrefab(world, "Prefabs/HUD", nullptr, &error);
  if (!ui) {
    std::fprintf(stderr, "end_screen_check: %s\n", error.c_str());
    return 2;
  }
  // Only the end-of-level screen and the sub-screen shot are shown, as in the game at that moment.
  for (Transform* child : ui->transform()->Find("Screens")->children()) child->gameObject()->SetActive(false);
  GameObject* finished = ui->transform()->Find("Screens/Finished")->gameObject();
  finished->SetActive(true);
  const std::string sub = screen == "win"     ? "NormalSuccess"
                          : screen == "lose"  ? "Fail"
                          : screen == "skin"  ? "SkinSuccess"
                          : screen == "free"  ? "FreeSkinSuccess"
                          : screen == "chest" ? "Chest"
                                              : "";
  if (sub.empty()) {
    std::fprintf(stderr, "end_screen_check: unknown screen '%s'\n", screen.c_str());
    return 2;
  }
  GameObject* shown = finished->transform()->Find(sub)->gameObject();
  shown->SetActive(true);
  // The loss shot is of the spy caught; the game fills in the reason only when the level is lost.
  if (screen == "lose")
    if (Transform* reason = shown->transform()->Find("Reason"))
      if (Text* label = reason->gameObject()->GetComponent<Text>())
        label->set_text(GameEndState::FailReasonText(LossCause::Caught));
  if (screen == "chest") {
    shown->transform()->Find("HasChance")->gameObject()->SetActive(true);
    for (Transform* chest : shown->transform()->Find("Chests")->children())
      chest->Find("Hidden")->gameObject()->SetActive(true);
  }
  LayoutUI(world, shot->width(), shot->height());

  Checker check(shot, screen);
  const Box window{0, 0, float(shot->width()), float(shot->height())};
  std::vector<std::pair<std::string, Box>> blocks;  // buttons and free labels, which must not overlap
  for (Text* text : shown->GetComponentsInChildren<Text>()) {
    GameObject* go = text->gameObject();
    const std::string path = PathBelow(go, finished);
    const Box box = BoxOf(go);
    TextLayoutResult laid = text->Layout();
    size_t visible = 0, breaks = 0;
    for (char32_t c : DecodeUtf8(text->text())) {
      if (c == U'\n')
        ++breaks;
      else if (c != U' ')
        ++visible;
    }
    // A label the screen fills in as it opens (the reason of a loss) is empty in the prefab; only
    // its pixels below can show it.
    if (!text->text().empty() && (laid.glyphs.size() != visible || laid.lines.size() != breaks + 1))
      check.Fail("label " + path + " \"" + text->text() + "\" does not fit its box");
    int hits = 0;
    check.Share(box, text->color(), 40, &hits);
    // A dynamic value may be shorter than the prefab's text, so a few glyph pixels are enough.
    if (hits < 12) {
      check.Fail((text->font == "icons" ? "icon glyph " : "label ") + path + " is not drawn in its colour");
    } else {
      check.Pass((text->font == "icons" ? "icon glyph " : "label ") + path + " drawn (" + std::to_string(hits) +
                 " pixels)");
    }
    if (!Inside(go, "Button") && !go->parentObject()->GetComponent<Image>()) blocks.push_back({path, box});
  }
  for (Button* button : shown->GetComponentsInChildren<Button>()) {
    GameObject* go = button->gameObject();
    const std::string path = PathBelow(go, finished);
    const Box box = BoxOf(go);
    if (box.x0 < window.x0 || box.y0 < window.y0 || box.x1 > window.x1 || box.y1 > window.y1)
      check.Fail("button " + path + " reaches outside the window");
    auto* image = go->GetComponent<Image>();
    const float share = image ? check.Share(box, image->color(), 24) : 0;
    // Chests are see-through tiles; solid buttons show their colour around the label.
    if (image && image->color().a > 0.9f && share < 0.4f)
      check.Fail("button " + path + " does not show its colour (" + std::to_string(share) + ")");
    blocks.push_back({path, box});
  }
  // A skin picture left empty shows one flat colour, its backing seen through it.
  for (RawImage* picture : shown->GetComponentsInChildren<RawImage>()) {
    GameObject* go = picture->gameObject();
    const std::string path = PathBelow(go, finished);
    const Box box = BoxOf(go);
    const float flat = check.Share(box, check.Commonest(box), 12);
    if (flat > 0.95f)
      check.Fail("picture " + path + " is empty (" + std::to_string(flat) + " of it one colour)");
    else
      check.Pass("picture " + path + " drawn (" + std::to_string(1 - flat) + " of it off its backing)");
  }
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t j = i + 1; j < blocks.size(); ++j)
      if (blocks[i].second.Overlaps(blocks[j].second)) check.Fail(blocks[i].first + " overlaps " + blocks[j].first);
  world.Quit();
  return check.ok() ? 0 : 1;
}

}  // namespace
}  // namespace tiptoe

int main(int argc, char** argv) { return tiptoe::Run(argc, argv); }
