#pragma once
// What the spy's gun needs of whatever it aims at. The guards are built on the spy, so the spy's
// library cannot name them; a guard implements this face and lists itself in its world's
// registry of targets (RegistryOf<GunTarget>) while it is enabled. A world without guards has no
// targets, and the gun finds nobody to aim at.
namespace tiptoe {

class Component;
class Transform;

class GunTarget {
 public:
  // The target as a component, so that a reference to it notices when it is gone.
  virtual Component& AsGunTargetComponent() = 0;
  // Knocked out for good: never aimed at again.
  virtual bool IsKnockedOut() const = 0;
  // Where the gun aims (the target's body), or none.
  virtual Transform* AimBody() const = 0;
  // Where the bullet flies to (the body of its rigid body, else the body), or none.
  virtual Transform* HitBody() const = 0;
  // The bullet arrived.
  virtual void OnShot() = 0;

 protected:
  virtual ~GunTarget() = default;
};

}  // namespace tiptoe
