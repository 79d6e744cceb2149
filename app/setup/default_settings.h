#pragma once
#include <string>

namespace tiptoe {
// Fills in the settings the installation has not set yet from the resource "Settings/Defaults" (a
// JSON object of texts). Values already stored are kept. False, with the reason, on a bad file.
bool SeedDefaultSettings(std::string* error);
}  // namespace tiptoe
