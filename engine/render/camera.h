#pragma once
// A perspective camera looking along its transform's forward (+z). Screen points are pixels with
// the origin at the bottom-left corner of the window, y upwards, and z the distance in world units
// in front of the camera; viewport points are the same in 0..1. The main camera is the enabled
// camera on an active object tagged "MainCamera".
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/matrix4.h"

namespace tiptoe {

class World;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  TIPTOE_COMPONENT(Camera, Component)
 public:
  // Scene fields.
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color clearColor{0.76f, 0.83f, 0.88f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // Cameras draw in increasing depth order; the later ones over the earlier ones.
  float depth = 0.0f;

  Color backgroundColor() const { return clearColor; }
  void set_backgroundColor(Color c) { clearColor = c; }

  // The size the camera renders at: the window (Screen), unless set for an off-screen use.
  int pixelWidth() const;
  int pixelHeight() const;
  void SetPixelSize(int width, int height);
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // From the camera position through the screen point.
  Ray ScreenPointToRay(Vector3 screen) const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // Enabled cameras join their world's RegistryOf<Camera>, which the renderer draws from.
  void OnEnable() override;
  void OnDisable() override;

  // The main camera of `world` (tag "MainCamera"), or none.
  static Camera* main(const World& world);
  // The main camera of the current world, or none.
  static Camera* main();

 private:
  int pixelWidth_ = 0, pixelHeight_ = 0;  // 0: follow the window
};

// The cameras a frame of `world` draws with, in the order they draw: increasing depth, equal
// depths in scene order. Fills `out` (cleared first) from the world's camera registry.
void CamerasInDrawOrder(World& world, std::vector<Camera*>& out);

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::CameraClearFlags, {tiptoe::CameraClearFlags::SolidColor, "SolidColor"},
                  {tiptoe::CameraClearFlags::Depth, "Depth"}, {tiptoe::CameraClearFlags::Nothing, "Nothing"});
