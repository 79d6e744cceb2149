#pragma once
// The game's icon: the spy's head (fedora, dark glasses, trench-coat collar) tiptoeing past the
// edge of a guard's yellow vision cone, on a rounded tile. Its colours are read from the materials
// the figures themselves are drawn with, so a restyled spy gives a matching icon.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tiptoe {

struct IconPalette {
  Color tile;     // the spy's suit
  Color cone;     // a guard's vision cone
  Color skin;     // the spy's face
  Color hat;      // the fedora
  Color glasses;  // the dark glasses and the hat band
  Color coat;     // the trench coat
};

// The sizes the icon is rendered at (square, in pixels).
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Reads the palette from <resources>/Materials; none, naming the file, when one is missing or bad.
std::optional<IconPalette> ReadIconPalette(const std::filesystem::path& resources, std::string* error);

// The icon as `size` x `size` RGBA pixels, top row first, straight (not premultiplied) alpha.
// Sizes from 1 to 1024; anything else gives no pixels.
std::vector<uint8_t> DrawIcon(const IconPalette& palette, int size);

// The icon encoded as PNG.
std::string EncodeIconPng(const std::vector<uint8_t>& rgba, int size);

}  // namespace tiptoe
