/*
 * Hands three kinds of pickup to the spy. Each OnTriggerEnter ignores bodies other than the
 * player's, calls its own gain method and then deactivates the object, so one pickup is not taken
 * twice. The gain methods are also bound by name; called that way, they leave the object active.
 */
#include "game/mechanisms/pickups.h"

#include "engine/core/codecs.h"
#include "game/audio/audio_manager.h"
#include "game/flow/my_game_manager.h"
#include "game/mechanisms/body_tags.h"
#include "game/player/player.h"
#include "game/progress/player_data.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Key) { t.Method("DoGainKey", &Key::DoGainKey); }
TIPTOE_DEFINE_COMPONENT(Uniform) { t.Method("DoGainUniform", &Uniform::DoGainUniform); }
TIPTOE_DEFINE_COMPONENT(GiftBox) { t.Method("DoGainGift", &GiftBox::DoGainGift); }

void Key::OnTriggerEnter(Collider* other) {
  if (!IsPlayerBody(other)) return;
  DoGainKey();
  // Runs even when no Player instance was there to receive the key.
  gameObject()->SetActive(false);
}

void Key::DoGainKey() {
  AudioManager::PlayEffect(SoundEffect::Key);
  if (Player* spy = Player::Instance()) spy->OnGainKey();
}

void Uniform::OnTriggerEnter(Collider* other) {
  if (!IsPlayerBody(other)) return;
  DoGainUniform();
  gameObject()->SetActive(false);
}

void Uniform::DoGainUniform() {
  if (Player* spy = Player::Instance()) spy->OnGainUniform();
}

void GiftBox::Start() {
  // The chance of this level was already won, maybe before a retry: the box stays gone until the
  // next level.
  MyGameManager* manager = MyGameManager::Instance();
  // Without a manager or its player data the box stays available.
  if (manager && manager->PlayerData && manager->PlayerData->IsGotChance()) gameObject()->SetActive(false);
}

void GiftBox::OnTriggerEnter(Collider* other) {
  if (!IsPlayerBody(other)) return;
  DoGainGift();
  gameObject()->SetActive(false);
}

void GiftBox::DoGainGift() {
  if (Player* spy = Player::Instance()) spy->OnGainGift();
}

}  // namespace tiptoe
