#pragma once
// The desktop store's own record of what the player bought, kept apart from the progress record as
// a phone's store keeps its purchases: "store-receipts.json" in the persistent data folder, one
// receipt per bought product, replaced atomically on every purchase.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

struct StoreReceipt {
  std::string product;
  std::string price;
  std::string currency;
  bool operator==(const StoreReceipt&) const = default;
};

class StoreReceipts {
 public:
  static constexpr const char* kFileName = "store-receipts.json";
  // A receipts file larger than this is not a file the store wrote.
  static constexpr size_t kMaxBytes = 1 << 20;

  explicit StoreReceipts(std::filesystem::path file) : file_(std::move(file)) {}
  // The file in the persistent data folder.
  static StoreReceipts InDataFolder();

  // The receipts on disk: none when there is no file yet; nothing, with the reason (naming the
  // file and what is wrong in it), when the file cannot be read or is not a receipts file.
  std::optional<std::vector<StoreReceipt>> Load(std::string* error) const;
  // Adds the receipt (a product bought again keeps one receipt) and writes the file. False, with
  // the reason, when it could not be written; the old file is then untouched. A file that cannot
  // be read is not overwritten, so that no earlier purchase is lost with it.
  bool Add(const StoreReceipt& receipt, std::string* error) const;

  const std::filesystem::path& file() const { return file_; }

  // The text of a receipts file, and back. Parse gives nothing, with what is wrong (without the
  // file name), for a text that is not one.
  static std::optional<std::vector<StoreReceipt>> Parse(std::string_view text, std::string* why);
  static std::string Encode(const std::vector<StoreReceipt>& receipts);

 private:
  std::filesystem::path file_;
};

}  // namespace tiptoe
