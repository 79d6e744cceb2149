#pragma once
// Resources are files below the resource folder, named by a path without extension
// ("Data/Configs", "Skin/img3", "Scenes/Stage1"). A name that would leave the resource folder
// (absolute, "..", a link pointing outside) is refused.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

class Resources {
 public:
  // The file for `name` with the first of `extensions` that exists ({".json"}, {".png", ".jpg"}),
  // or nothing, with the reason in `error`.
  static std::optional<std::filesystem::path> Find(std::string_view name,
                                                   std::initializer_list<std::string_view> extensions,
                                                   std::string* error);
  // The text of a JSON resource ("Data/Configs" reads Data/Configs.json).
  static std::optional<std::string> LoadText(std::string_view name, std::string* error);

  // Largest resource file the engine reads into memory.
  static constexpr size_t kMaxFileBytes = 64u << 20;
};

}  // namespace tiptoe
