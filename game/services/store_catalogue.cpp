#include "game/services/store_catalogue.h"

#include <array>
#include <cstdint>

namespace tiptoe {
namespace {

constexpr std::array kProducts = {
    // Ad removal, as the remove-adverts button and the ads panel ask for it.
    StoreProduct{"com.parsleyhaze.coppermoths.android.no_ads", "Remove adverts", "No adverts, for good"},
    StoreProduct{"com.glimmerun.veltrop.android.no_ads", "Remove adverts", "No adverts, for good"},
};

struct CurrencySign {
  std::string_view code;
  std::string_view sign;
};
// Signs the game's font can draw.
constexpr std::array kSigns = {CurrencySign{"USD", "US$"}, CurrencySign{"HKD", "HK$"}};

// The amount with exactly two decimals, when `price` is digits with at most two decimals.
std::optional<std::string> TwoDecimals(std::string_view price) {
  const size_t point = price.find('.');
  const std::string_view whole = price.substr(0, point);
  const std::string_view cents = point == std::string_view::npos ? std::string_view() : price.substr(point + 1);
  // Long enough for any real price, short enough that nobody mistakes a pasted id for one.
  if (whole.empty() || whole.size() > 9 || cents.size() > 2) return std::nullopt;
  if (point != std::string_view::npos && cents.empty()) return std::nullopt;
  for (char c : whole)
    if (c < '0' || c > '9') return std::nullopt;
  for (char c : cents)
    if (c < '0' || c > '9') return std::nullopt;
  std::string text(whole);
  text += '.';
  text += cents;
  text.append(2 - cents.size(), '0');
  return text;
}

}  // namespace

std::optional<StoreProduct> FindStoreProduct(std::string_view id) {
  for (const StoreProduct& product : kProducts)
    if (product.id == id) return product;
  return std::nullopt;
}

std::string ReadablePrice(std::string_view price, std::string_view currency) {
  const std::optional<std::string> amount = TwoDecimals(price);
  if (!amount) return currency.empty() ? std::string(price) : std::string(price) + " " + std::string(currency);
  for (const CurrencySign& c : kSigns)
    if (c.code == currency) return std::string(c.sign) + *amount;
  return currency.empty() ? *amount : *amount + " " + std::string(currency);
}

}  // namespace tiptoe
