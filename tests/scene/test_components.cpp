/*
 * Gives the test components their field and method tables, and turns what a Probe receives into
 * text lines that tests can compare. All Probes append to one journal for the whole process, so
 * lines from different objects land in one list in call order and stay until a test clears them.
 * RegisterTestTypes adds the classes to the type registry after the core types, along with a
 * loader that turns a JSON resource into a TestAsset. The scene test fixture calls it before it
 * builds its first object.
 */
#include "tests/scene/test_components.h"

#include "engine/core/core_types.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/scene/asset_loaders.h"

namespace tiptoe::testing {

TIPTOE_DEFINE_COMPONENT(Probe) {
  t.Field("value", &Probe::value);
  t.Field("other", &Probe::other);
  t.Method("Ping", &Probe::Ping);
  t.Method("Count", &Probe::Count);
  t.Method("Place", &Probe::Place);
}

// Returns the list itself, not a copy, which is how fixtures can clear it between checks.
std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}
void Probe::Awake() { Journal().push_back(gameObject()->name() + ".Awake"); }
void Probe::OnEnable() { Journal().push_back(gameObject()->name() + ".OnEnable"); }
void Probe::Start() { Journal().push_back(gameObject()->name() + ".Start"); }
void Probe::OnDisable() { Journal().push_back(gameObject()->name() + ".OnDisable"); }
void Probe::OnDestroy() { Journal().push_back(gameObject()->name() + ".OnDestroy"); }
void Probe::Ping() { Journal().push_back(gameObject()->name() + ".Ping"); }
void Probe::Count(int n) { Journal().push_back(gameObject()->name() + ".Count" + std::to_string(n)); }
// The number follows the name directly and the text comes after an @, so Place(2, "roof") on an
// object named A logs "A.Place2@roof".
void Probe::Place(int n, const std::string& where) {
  Journal().push_back(gameObject()->name() + ".Place" + std::to_string(n) + "@" + where);
}

TIPTOE_DEFINE_COMPONENT(Everything) {
  t.Field("flag", &Everything::flag);
  t.Field("count", &Everything::count);
  t.Field("small", &Everything::small);
  t.Field("speed", &Everything::speed);
  t.Field("label", &Everything::label);
  t.Field("mood", &Everything::mood);
  t.Field("size", &Everything::size);
  t.Field("offset", &Everything::offset);
  t.Field("turn", &Everything::turn);
  t.Field("tint", &Everything::tint);
  t.Field("target", &Everything::target);
  t.Field("anchor", &Everything::anchor);
  t.Field("probe", &Everything::probe);
  t.Field("anything", &Everything::anything);
  t.Field("numbers", &Everything::numbers);
  t.Field("words", &Everything::words);
  t.Field("targets", &Everything::targets);
  t.Field("probes", &Everything::probes);
  t.Field("onFire", &Everything::onFire);
  t.Field("asset", &Everything::asset);
  t.Field("assets", &Everything::assets);
  t.Field("orphan", &Everything::orphan);
  t.Field("spawn", &Everything::spawn);
}

TIPTOE_DEFINE_COMPONENT(Rules) {
  t.Field("speed", &Rules::speed).Min(0);
  t.Field("index", &Rules::index).Range(0, 3);
  t.Field("times", &Rules::times).Min(0);
  t.Field("drift", &Rules::drift);
  t.Field("rig", &Rules::rig).Required();
}

TIPTOE_DEFINE_COMPONENT(Skinned) { t.Field("skin", &Skinned::skin).Required(); }

TIPTOE_DEFINE_ABSTRACT_COMPONENT(AbstractPart) {}

void RegisterTestTypes() {
  RegisterCoreTypes();
  TypeRegistry::Add<Probe>();
  TypeRegistry::Add<Everything>();
  TypeRegistry::Add<Rules>();
  TypeRegistry::Add<Skinned>();
  TypeRegistry::Add<AbstractPart>();
  AssetLoaders::Register(TestAsset::kAssetType,
                         [](std::string_view path, std::string* error) -> std::shared_ptr<Object> {
                           // A text that cannot be loaded leaves the error to LoadText; only a bad
                           // document gets its message here.
                           auto text = Resources::LoadText(path, error);
                           if (!text) return nullptr;
                           // With exceptions off, malformed JSON gives a discarded value, which is
                           // not an object, so it ends in the same refusal as a wrong shape.
                           Json doc = Json::parse(*text, nullptr, false);
                           // The order matters: the key is looked up only once the document is
                           // known to be an object holding it. {"text": 5} is refused as well.
                           if (!doc.is_object() || !doc.contains("text") || !doc["text"].is_string()) {
                             if (error) *error = "expected {\"text\": ...}";
                             return nullptr;
                           }
                           auto asset = std::make_shared<TestAsset>();
                           asset->text = doc["text"].get<std::string>();
                           return asset;
                         });
}

}  // namespace tiptoe::testing
