#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace tiptoe {

// Why a level was lost. Whoever ends the level tells it to the spy; the end-of-level screen turns
// it into its reason line and replays into their end word.
enum class LossCause : int32_t { Unexplained = 0, Caught = 1, Shocked = 2, Fell = 3, Beam = 4 };

// The end word replays and logs use: "caught", "shocked", "fell", "beam", or "lost" for a loss
// nobody explained.
constexpr std::string_view LossWord(LossCause cause) {
  switch (cause) {
    case LossCause::Caught:
      return "caught";
    case LossCause::Shocked:
      return "shocked";
    case LossCause::Fell:
      return "fell";
    case LossCause::Beam:
      return "beam";
    case LossCause::Unexplained:
      break;
  }
  return "lost";
}

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::LossCause, {tiptoe::LossCause::Unexplained, "Unexplained"},
                  {tiptoe::LossCause::Caught, "Caught"}, {tiptoe::LossCause::Shocked, "Shocked"},
                  {tiptoe::LossCause::Fell, "Fell"}, {tiptoe::LossCause::Beam, "Beam"});
