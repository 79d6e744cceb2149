#pragma once
// The fixed names that the import and the run-time loading share.
#include <string>
#include <string_view>

namespace tiptoe {

struct ExcelConfig {
  // Folder of the workbook inside the project folder, and its file name.
  static constexpr const char* excelsFolderPath = "Excels/";
  static constexpr const char* configFile = "config.xlsx";
  // Project folder the import writes the table assets to.
  static constexpr const char* assetPath = "Resources/Data/";
  // Resource folder of the table assets at run time, and the name of the registry asset.
  static constexpr const char* assetResourcePath = "Data/";
  static constexpr const char* configs = "Configs";

  // assetResourcePath followed by `configName` ("Data/" for an empty name).
  static std::string GetAssetPath(std::string_view configName) {
    return std::string(assetResourcePath) + std::string(configName);
  }
};

}  // namespace tiptoe
