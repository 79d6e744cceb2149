#include "game/config/common_config.h"

#include <string>
#include <variant>

namespace tiptoe {
namespace {

// Column title of each field, in field order.
constexpr std::array<const char*, 6> kTitles = {
    "观看广告金币奖励",     "广告离线奖励倍数",     "通关广告奖励倍数",
    "每小时离线奖励金币数", "离线奖励生效最短时间", "离线奖励可获取最大时间",
};

}  // namespace

void CommonConfig::SerializeObject(const ExcelSheet& table) {
  if (table.RowCount() <= 1) return;
  const SheetRow row(table, 1);
  // Read all six before setting any, so that a bad cell leaves the record as it was.
  std::array<int32_t, 6> values{};
  for (size_t i = 0; i < kTitles.size(); ++i) values[i] = row.Int(FindColumn(table, kTitles[i]));
  const auto fields = Fields();
  for (size_t i = 0; i < fields.size(); ++i) this->*std::get<int32_t CommonConfig::*>(fields[i].member) = values[i];
}

Json CommonConfig::ToJson() const {
  Json json = Json::object();
  for (const auto& field : Fields())
    json[std::string(field.name)] = this->*std::get<int32_t CommonConfig::*>(field.member);
  return json;
}

CommonConfig CommonConfig::FromJson(const Json& json) {
  CommonConfig config;
  for (const auto& field : Fields())
    config.*std::get<int32_t CommonConfig::*>(field.member) = JsonInt(json, field.name, "");
  return config;
}

}  // namespace tiptoe
