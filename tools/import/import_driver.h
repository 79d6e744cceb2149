#pragma once
// The workbook import: reads the registry sheet "Configs" of the workbook, fills each table from
// the sheet its entry names, checks the tables, and writes the registry asset and one JSON asset
// per table. Either every asset is written or, on the first fault, none.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "game/config/excel_sheet.h"

namespace tiptoe {

// Name of the workbook sheet that lists the tables.
inline constexpr const char* kRegistrySheet = "Configs";

// The assets the workbook gives, by asset name ("Configs", "Levels", ...), as JSON texts.
// Nothing, with one error naming the workbook, the sheet and where applicable the row and the
// column title, when any sheet cannot be imported.
std::optional<std::map<std::string, std::string>> BuildAssets(const ExcelWorkbook& workbook, std::string* error);

// Imports the workbook file into `outDir` (created when missing), each asset written atomically
// as <name>.json. False, with the reason in `error`, when nothing was written, or when writing
// failed part way (then the assets written before the failure are complete, the others old).
bool ImportWorkbook(const std::filesystem::path& workbook, const std::filesystem::path& outDir, std::string* error,
                    size_t* written = nullptr);

}  // namespace tiptoe
