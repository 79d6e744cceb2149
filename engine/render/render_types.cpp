/*
 * Enters the render component classes in the type registry through one explicit call, which has to
 * come before anything looks these types up there.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_info.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/contact_shadow.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace tiptoe {

// Renderer goes in ahead of MeshRenderer and ParticleSystemRenderer, which derive from it.
void RegisterRenderTypes() {
  TypeRegistry::Add<Renderer>();
  TypeRegistry::Add<Camera>();
  TypeRegistry::Add<Light>();
  TypeRegistry::Add<RenderSettings>();
  TypeRegistry::Add<MeshFilter>();
  TypeRegistry::Add<MeshRenderer>();
  TypeRegistry::Add<LineRenderer>();
  TypeRegistry::Add<ContactShadow>();
  TypeRegistry::Add<TrailRenderer>();
  TypeRegistry::Add<ParticleSystem>();
  TypeRegistry::Add<ParticleSystemRenderer>();
  TypeRegistry::Add<Animator>();
}

}  // namespace tiptoe
