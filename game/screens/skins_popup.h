#pragma once
// The skin shop: four swipeable pages, one per skin pool, each showing every skin of its pool as a
// toggle. Owned skins are worn by switching them on; skins not owned are locked. The two discount
// pools can be bought here at their full price (a random skin of the pool that is not owned yet).
// The first page also holds the starting look, which every player owns.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/game_enums.h"
#include "game/states/render_states.h"

namespace tiptoe {

class GameObject;
class Graphic;
class Material;
class PagedScrollView;
class RawImage;
class StateManager;
class Text;
class Toggle;

class SkinsPopup : public UIRenderModeState {
  TIPTOE_COMPONENT(SkinsPopup, UIRenderModeState)

 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  void OnPageChanged(int page);
  void OnItemCreate(GameObject* pagePanel, int page);
  void OnBuySkin1() { OnBuySkin(SkinType::DISCOUNT_SKIN1); }
  void OnBuySkin2() { OnBuySkin(SkinType::DISCOUNT_SKIN2); }
  void OnBuySkin(SkinType type);
  // Whether a buy button of the pool would buy now: a skin left and the gold for it.
  bool CanBuy(SkinType type) const;
  void UpdateBuyLooks();

  Ref<PagedScrollView> pager;
  Ref<GameObject> defpage;
  Ref<GameObject> defItem;
  Ref<Text> skin1cost;
  Ref<Text> skin2cost;
  Ref<StateManager> stateManager;
  // The buy buttons' backgrounds, grey (grayMaterial) while they cannot buy.
  Ref<Graphic> buyLook1;
  Ref<Graphic> buyLook2;
  std::shared_ptr<Material> grayMaterial;
};

class SkinButton : public Component {
  TIPTOE_COMPONENT(SkinButton, Component)

 public:
  // The look every player starts with: in no pool and not in the record's list of owned skins, yet
  // owned by everyone, so that it can be worn again after another. The shop offers it first, on the
  // first page.
  static constexpr int kStartingSkin = 0;
  // Whether the player may wear skin `id`.
  static bool Owned(int id);

  void OnEnable() override;
  void OnDisable() override;

  void SetSkinID(int id);
  void UpdateSkin();
  void OnSkinSelect();

  Ref<RawImage> skinIcon;
  std::shared_ptr<Material> material;  // the locked look
  int skinID = 0;

 private:
  void OnToggleChanged(bool on);
  Toggle* toggle() const;
};

}  // namespace tiptoe
