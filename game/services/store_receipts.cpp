/*
 * Keeps the bought products in a JSON file that is read and written as a whole. Add loads the
 * list, changes one receipt in memory, encodes it and replaces the file. Parsing is all or
 * nothing: one bad entry rejects the file, so Add stops before writing and the remaining receipts
 * stay on disk.
 */
#include "game/services/store_receipts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"

namespace tiptoe {
namespace {

using Json = nlohmann::ordered_json;

// One receipt's text field, or the reason it is missing.
bool TextField(const Json& receipt, const char* name, size_t index, std::string* out, std::string* why) {
  auto it = receipt.find(name);
  if (it == receipt.end() || !it->is_string()) {
    *why = "receipts[" + std::to_string(index) + "]." + name + " must be a text";
    return false;
  }
  *out = it->get<std::string>();
  return true;
}

}  // namespace

StoreReceipts StoreReceipts::InDataFolder() { return StoreReceipts(Application::persistentDataPath() / kFileName); }

// The reason is written only on failure and without a null check, so `error` must point to a
// string.
std::optional<std::vector<StoreReceipt>> StoreReceipts::Load(std::string* error) const {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return std::vector<StoreReceipt>{};
  std::string why;
  std::optional<std::string> bytes = ReadWholeFile(file_, kMaxBytes, &why);
  if (!bytes) {
    *error = file_.string() + ": " + why;
    return std::nullopt;
  }
  std::optional<std::vector<StoreReceipt>> receipts = Parse(*bytes, &why);
  if (!receipts) *error = file_.string() + ": " + why;
  return receipts;
}

std::optional<std::vector<StoreReceipt>> StoreReceipts::Parse(std::string_view text, std::string* why) {
  // With exceptions turned off, broken text comes back as a discarded value, tested next.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    *why = "not JSON";
    return std::nullopt;
  }
  // For a root that is no object the iterator is only a placeholder; the check below tests
  // is_object first and never follows it. An empty array passes and gives an empty list.
  auto list = root.is_object() ? root.find("receipts") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_array()) {
    *why = "expected an object with the array \"receipts\"";
    return std::nullopt;
  }
  std::vector<StoreReceipt> receipts;
  // Stops at the first bad entry and names it, counting from 0: a numeric price in the second one
  // gives "receipts[1].price must be a text".
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    StoreReceipt r;
    if (!item.is_object()) {
      *why = "receipts[" + std::to_string(i) + "] must be an object";
      return std::nullopt;
    }
    if (!TextField(item, "product", i, &r.product, why) || !TextField(item, "price", i, &r.price, why) ||
        !TextField(item, "currency", i, &r.currency, why))
      return std::nullopt;
    // The product is the key Add matches on, so it may not be empty; price and currency may.
    if (r.product.empty()) {
      *why = "receipts[" + std::to_string(i) + "].product is empty";
      return std::nullopt;
    }
    receipts.push_back(std::move(r));
  }
  return receipts;
}

std::string StoreReceipts::Encode(const std::vector<StoreReceipt>& receipts) {
  // Starts as an array, not null, so that an empty list is written as [] and Parse accepts it.
  Json list = Json::array();
  for (const StoreReceipt& r : receipts)
    list.push_back({{"product", r.product}, {"price", r.price}, {"currency", r.currency}});
  Json root = {{"receipts", std::move(list)}};
  // By default dump throws on broken UTF-8; here the bad bytes are replaced and the write goes on.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool StoreReceipts::Add(const StoreReceipt& receipt, std::string* error) const {
  std::optional<std::vector<StoreReceipt>> receipts = Load(error);
  if (!receipts) return false;
  // Matches on the product alone: buying A, B and then A at a new price leaves A first with the
  // new price, then B.
  auto same = [&](const StoreReceipt& r) { return r.product == receipt.product; };
  auto it = std::find_if(receipts->begin(), receipts->end(), same);
  if (it == receipts->end())
    receipts->push_back(receipt);
  else
    *it = receipt;
  std::string why;
  if (WriteFileAtomically(file_, Encode(*receipts), &why)) return true;
  *error = file_.string() + ": " + why;
  return false;
}

}  // namespace tiptoe
