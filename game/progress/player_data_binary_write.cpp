#include <deque>
#include <functional>
#include <map>

#include "game/progress/nrbf/writer.h"
#include "game/progress/player_data_binary.h"
#include "game/progress/player_data_binary_layout.h"
#include "game/progress/player_data_fields.h"

namespace tiptoe {
namespace {

using namespace save_layout;

// Lays the graph out as .NET does: the root with its primitive members and enumeration values
// inline, every list and map as a later top-level object, each class layout written in full once
// and reused by id afterwards.
class Encoder {
 public:
  std::string Run(const PlayerData& d) {
    const int32_t rootId = next_++;
    const int32_t libraryId = next_++;  // == kGameLibraryId
    w_.Header(rootId);
    w_.Library(libraryId, kGameLibraryName);
    ClassHeader(rootId, RootLayout());
    record_fields::ForEach(d, [this](const record_fields::Field&, const auto& value) { Member(value); });
    while (!pending_.empty()) {
      auto job = std::move(pending_.front());
      pending_.pop_front();
      job();
    }
    w_.MessageEnd();
    return w_.bytes();
  }

 private:
  nrbf::Writer w_;

  // One member of the root, by its type.
  void Member(bool v) { w_.Boolean(v); }
  void Member(int32_t v) { w_.Int32(v); }
  void Member(int64_t v) { w_.Int64(v); }
  void Member(SkinType v) { Enum(v); }
  void Member(DateTime v) { Date(v); }
  void Member(const std::vector<int32_t>& v) { IntList(v); }
  void Member(const std::vector<ItemType>& v) { EnumList(v); }
  template <class K>
  void Member(const std::map<K, int32_t>& v) {
    Map(v);
  }
  int32_t next_ = 1;
  std::deque<std::function<void()>> pending_;
  std::map<std::string, int32_t> layoutIds_;    // class name and member count -> first object id
  std::map<std::string, int32_t> comparerIds_;  // one comparer object per key type, shared

  int32_t Later(std::function<void(int32_t)> write) {
    int32_t id = next_++;
    pending_.push_back([write = std::move(write), id] { write(id); });
    return id;
  }

  void ClassHeader(int32_t id, const ClassLayout& layout) {
    std::string key = layout.name + "/" + std::to_string(layout.memberNames.size());
    if (auto it = layoutIds_.find(key); it != layoutIds_.end()) {
      w_.ClassWithId(id, it->second);
      return;
    }
    layoutIds_.emplace(key, id);
    w_.ClassWithMembersAndTypes(id, layout);
  }

  static ClassLayout Layout(std::string name, bool system,
                            std::initializer_list<std::pair<const char*, MemberType>> members) {
    ClassLayout l;
    l.name = std::move(name);
    l.system = system;
    l.hasTypes = true;
    l.libraryId = system ? 0 : kGameLibraryId;
    for (const auto& [n, t] : members) {
      l.memberNames.emplace_back(n);
      l.memberTypes.push_back(t);
    }
    return l;
  }

  // Enumeration values are value types: written in place, with a negative id as .NET does.
  template <class E>
  void Enum(E value) {
    ClassHeader(-(next_++), Layout(EnumClass<E>(), false, {{"value__", Primitive(PrimitiveType::Int32)}}));
    w_.Int32(static_cast<int32_t>(value));
  }

  // Local time: the kind bits say "local", except for "never", which .NET keeps as the bare 0.
  void Date(DateTime t) {
    uint64_t raw = static_cast<uint64_t>(t.ticks);
    if (t.ticks != 0) raw |= 0x8000'0000'0000'0000ULL;
    w_.Int64(static_cast<int64_t>(raw));
  }

  void IntList(const std::vector<int32_t>& values) {
    w_.MemberReference(Later([this, values](int32_t id) {
      ClassHeader(id, Layout(ListName(Int32Type()), true,
                             {{"_items", {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0}},
                              {"_size", Primitive(PrimitiveType::Int32)},
                              {"_version", Primitive(PrimitiveType::Int32)}}));
      w_.MemberReference(Later([this, values](int32_t arrayId) { w_.ArraySinglePrimitive(arrayId, values); }));
      w_.Int32(static_cast<int32_t>(values.size()));
      w_.Int32(0);
    }));
  }

  template <class E>
  void EnumList(const std::vector<E>& values) {
    w_.MemberReference(Later([this, values](int32_t id) {
      const std::string element = EnumClass<E>();
      ClassHeader(id, Layout(ListName(GameType(element)), true,
                             {{"_items", GameClass(element + "[]")},
                              {"_size", Primitive(PrimitiveType::Int32)},
                              {"_version", Primitive(PrimitiveType::Int32)}}));
      w_.MemberReference(Later([this, values, element](int32_t arrayId) {
        w_.BinaryArraySingle(arrayId, static_cast<int32_t>(values.size()), GameClass(element));
        for (E v : values) Enum(v);
      }));
      w_.Int32(static_cast<int32_t>(values.size()));
      w_.Int32(0);
    }));
  }

  // The smallest prime of .NET's table that holds `count` entries: the bucket count .NET itself
  // would have. Any positive number reads back; 0 would make .NET drop the pairs.
  static int32_t HashSize(size_t count) {
    int32_t n = static_cast<int32_t>(count < 3 ? 3 : count);
    auto prime = [](int32_t x) {
      for (int32_t d = 2; d * d <= x; ++d)
        if (x % d == 0) return false;
      return true;
    };
    while (!prime(n)) ++n;
    return n;
  }

  template <class K>
  void Map(const std::map<K, int32_t>& map) {
    w_.MemberReference(Later([this, map](int32_t id) {
      const std::string key = GameType(EnumClass<K>());
      const std::string comparer = ComparerName("EnumEqualityComparer", key);
      if (map.empty()) {
        // A dictionary that never held an entry has no pair array, and .NET writes none.
        ClassHeader(id, Layout(DictionaryName(key), true,
                               {{"Version", Primitive(PrimitiveType::Int32)},
                                {"Comparer", SystemClass(comparer)},
                                {"HashSize", Primitive(PrimitiveType::Int32)}}));
      } else {
        ClassHeader(id, Layout(DictionaryName(key), true,
                               {{"Version", Primitive(PrimitiveType::Int32)},
                                {"Comparer", SystemClass(comparer)},
                                {"HashSize", Primitive(PrimitiveType::Int32)},
                                {"KeyValuePairs", SystemClass(PairName(key) + "[]")}}));
      }
      w_.Int32(static_cast<int32_t>(map.size()));
      auto shared = comparerIds_.find(comparer);
      int32_t comparerId = shared != comparerIds_.end()
                               ? shared->second
                               : Later([this, comparer](int32_t cid) { ClassHeader(cid, Layout(comparer, true, {})); });
      comparerIds_.emplace(comparer, comparerId);
      w_.MemberReference(comparerId);
      w_.Int32(map.empty() ? 0 : HashSize(map.size()));
      if (map.empty()) return;
      w_.MemberReference(Later([this, map, key](int32_t arrayId) {
        w_.BinaryArraySingle(arrayId, static_cast<int32_t>(map.size()), SystemClass(PairName(key)));
        for (const auto& [k, v] : map) {
          ClassHeader(-(next_++),
                      Layout(PairName(key), true,
                             {{"key", GameClass(EnumClass<K>())}, {"value", Primitive(PrimitiveType::Int32)}}));
          Enum(k);
          w_.Int32(v);
        }
      }));
    }));
  }
};

}  // namespace

std::string EncodePlayerDataBinary(const PlayerData& data) { return Encoder().Run(data); }

}  // namespace tiptoe
