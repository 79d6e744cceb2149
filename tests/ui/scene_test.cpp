/*
 * Loads scenes written as JSON text and checks that the widgets in them lay out, take clicks and
 * find each other. Component types must be registered first, because the text names them by
 * string. Loading then fills the world and gives the root objects, which are woken before any
 * input is sent. A refused text stops before that step and leaves its reason in the error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_types.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {

// Counts the calls that reach it from a button whose target and method are given only as text in
// the scene.
class ScreenHubStandIn : public Component {
  TIPTOE_COMPONENT(ScreenHubStandIn, Component)

 public:
  void OnPlayButtonClick() { ++plays; }
  int plays = 0;
};
// The scene's "operation" string is looked up under this name, so the two must match.
TIPTOE_DEFINE_COMPONENT(ScreenHubStandIn) { t.Method("OnPlayButtonClick", &ScreenHubStandIn::OnPlayButtonClick); }

namespace {

class SceneUI : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // Both registrations come before any Load; without them the type names in the text could not
    // be resolved.
    RegisterUITypes();
    TypeRegistry::Add<ScreenHubStandIn>();
  }
  bool Load(const std::string& text, std::string* error) {
    std::vector<GameObject*> roots;
    // On failure nothing is woken, and the caller reads the error. On success waking waits until
    // the whole text has been loaded.
    if (!SceneFiles::LoadSceneText(world, "Test.json", text, roots, error)) return false;
    world.AwakeLoaded(roots);
    return true;
  }
};

TEST_F(SceneUI, ScreensAuthoredInSceneFilesLayOutAndReact) {
  const std::string scene = R"({"objects": [
    {"name": "Hub", "id": "hub", "components": [{"type": "ScreenHubStandIn"}]},
    {"name": "Canvas", "components": [
       {"type": "RectTransform"}, {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 2}},
       {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}}],
     "children": [
       {"name": "PlayButton", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                               "anchoredPosition": [0, 300], "sizeDelta": [400, 160]}},
          {"type": "Image", "fields": {"color": "#33AA55"}},
          {"type": "Button", "fields": {"onClick": [{"target": "#hub", "operation": "OnPlayButtonClick"}]}}],
        "children": [
          {"name": "Label", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
             {"type": "Text", "fields": {"text": "\u5f00\u59cb", "fontSize": 60, "alignment": "MiddleCenter"}}]}]},
       {"name": "Group", "id": "group", "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": false}}]},
       {"name": "SkinA", "components": [{"type": "Toggle", "fields": {"isOn": false, "group": "#group"}}]},
       {"name": "SkinB", "components": [{"type": "Toggle", "fields": {"isOn": true, "group": "#group"}}]}]}
  ]})";
  std::string error;
  // The lines below dereference what they find, so a failed load has to end the test here.
  ASSERT_TRUE(Load(scene, &error)) << error;
  SetScreen(540, 960);
  Click({270, 150});  // 300 units up from the bottom centre is 150 pixels at half scale
  auto* hub = world.Find("Hub")->GetComponent<ScreenHubStandIn>();
  EXPECT_EQ(hub->plays, 1);
  // The expected bytes are the UTF-8 form of the two characters the scene gives as escapes.
  EXPECT_EQ(world.Find("Label")->GetComponent<Text>()->text(), "\xE5\xBC\x80\xE5\xA7\x8B");
  auto* a = world.Find("SkinA")->GetComponent<Toggle>();
  auto* b = world.Find("SkinB")->GetComponent<Toggle>();
  // The field names an object, but what it must hold is the ToggleGroup component on that object.
  ASSERT_EQ(a->group(), world.Find("Group")->GetComponent<ToggleGroup>());
  // SkinB starts on, and the group allows one toggle on at a time, so switching SkinA on must
  // switch it off.
  a->set_isOn(true);
  EXPECT_FALSE(b->isOn());
}

TEST_F(SceneUI, AMisspeltWidgetValueIsRefusedWithItsPlace) {
  const std::string scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"renderMode": "Overlay"}}]}]})";
  std::string error;
  EXPECT_FALSE(Load(scene, &error));
  // The message has to give component and field as well as the rejected value, so that a scene's
  // author can find the spot; the accepted spelling is "ScreenSpaceOverlay".
  EXPECT_NE(error.find("Canvas.renderMode"), std::string::npos) << error;
  EXPECT_NE(error.find("Overlay"), std::string::npos) << error;
}

}  // namespace
}  // namespace tiptoe::testing
