#pragma once
// Mechanisms start tweens from contact callbacks, which run inside the world's physics step while
// the world walks its systems; the world's tween system must therefore exist before the first
// contact, not be created by it. Components that tween from a contact call this on creation.
namespace tiptoe {
class Component;
void PrepareTweenSystem(const Component& component);
}  // namespace tiptoe
