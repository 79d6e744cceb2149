#pragma once
// What the desktop store sells, as a phone store's console lists it: each product id with the name
// and the line its purchase sheet shows, and prices written the way a store writes them. The game
// asks for products by id only; a player reads the name and the price.
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

struct StoreProduct {
  std::string_view id;
  std::string_view name;
  std::string_view line;
};

// The product of that id; none for an id the store does not sell.
std::optional<StoreProduct> FindStoreProduct(std::string_view id);

// "US$3.99" for ("3.99", "USD"), "HK$7.00" for ("7", "HKD"); a currency without a sign of its own
// keeps its code ("12.50 CHF"), and a price that is no plain decimal amount is shown as given.
std::string ReadablePrice(std::string_view price, std::string_view currency);

}  // namespace tiptoe
