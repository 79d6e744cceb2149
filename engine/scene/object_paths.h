#pragma once
// Object paths, as scene files write references and prefab overrides: names of objects joined by
// "/". In a scene file the first name is a root object of the file ("Canvas/Panel/PlayButton");
// in a prefab file, and in an override, a path starts below the root ("Body/Head") and the empty
// path is the root itself. Each step takes the first child of that name.
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

class GameObject;

// The object at `path` below `from` (the empty path: `from` itself), or none.
GameObject* FindBelow(GameObject* from, std::string_view path);

// The object at `path` among `roots`: with `singleRoot`, below roots[0]; otherwise the first name
// is one of the roots. None when nothing is there.
GameObject* FindAtPath(const std::vector<GameObject*>& roots, bool singleRoot, std::string_view path);

// The path from `top` down to `object` (which is `top` or below it), naming `top` itself when
// `nameTop`. It need not lead back to `object` when names repeat or contain "/".
std::string PathOf(const GameObject* object, const GameObject* top, bool nameTop);

}  // namespace tiptoe
