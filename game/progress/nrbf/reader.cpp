/*
 * Decodes a .NET binary object stream in one forward pass by recursive descent. The top-level loop
 * reads records up to the end marker; a class or array record reads its slots, and a slot can hold
 * a further object record, which leads back into the same code one level deeper. All of them share
 * one cursor, one value budget and the graph being built, and each step returns false on the first
 * fault, which unwinds the whole read. References are stored as plain ids and checked once the end
 * marker is reached, since they can point forward.
 */
#include "game/progress/nrbf/reader.h"

#include <cstring>

namespace tiptoe::nrbf {
namespace {

// Code 4 is a gap in PrimitiveType, and 17 and 18 (Null, String) lie above the range, so a code
// that passes here can be cast to an enumerator that has a value encoding.
bool IsValidPrimitiveCode(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Good for one read: the cursor, budget and error are never reset, and the graph is moved out at
// the end. The limits and the member lookup are held by reference, so they must outlive the
// parser.
class Parser {
 public:
  Parser(std::string_view bytes, const ReadLimits& limits, const BareMembers& bareMembers)
      : bytes_(bytes), limits_(limits), bareMembers_(bareMembers) {}

  // On failure the partly built graph stays behind in the parser and only the message goes out;
  // `error` may be null when the caller does not want the reason.
  std::optional<Graph> Run(std::string* error) {
    if (!ReadStream()) {
      if (error) *error = error_;
      return std::nullopt;
    }
    return std::move(graph_);
  }

 private:
  std::string_view bytes_;
  const ReadLimits& limits_;
  const BareMembers& bareMembers_;
  size_t pos_ = 0;
  size_t values_ = 0;
  std::string error_;
  Graph graph_;
  // Object id of a class record to the index of its layout. Records that reuse a layout are
  // entered too, so a later record may name any earlier object of that class.
  std::unordered_map<int32_t, size_t> layoutByObjectId_;

  // The cursor moves only after a length check and so never passes the end, which keeps this
  // unsigned subtraction from wrapping.
  size_t Left() const { return bytes_.size() - pos_; }

  // Keeps the first message only, so a caller further up that fails again cannot hide the original
  // cause. Returning false lets a check report and leave in one statement.
  bool Fail(size_t at, const std::string& what) {
    if (error_.empty()) error_ = "offset " + std::to_string(at) + ": " + what;
    return false;
  }
  bool Fail(const std::string& what) { return Fail(pos_, what); }

  bool Need(size_t n, const char* what) {
    if (Left() < n) return Fail(std::string("stream ends inside ") + what);
    return true;
  }

  bool U8(uint8_t& out, const char* what) {
    if (!Need(1, what)) return false;
    out = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }

  // Reads `n` bytes, at most 8, lowest first, whatever the byte order of the host: 2C 01 00 00
  // gives 0x2C + (0x01 << 8) = 300. Narrow values are zero-extended, so an Int32 of -1 leaves
  // 0xFFFFFFFF in the 64 bits and has to be narrowed before its sign shows.
  bool Le(uint64_t& out, size_t n, const char* what) {
    if (!Need(n, what)) return false;
    out = 0;
    // The inner cast to uint8_t matters where char is signed: without it a byte such as 0xFF would
    // widen to all ones and overwrite the higher bytes.
    for (size_t i = 0; i < n; ++i) out |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += n;
    return true;
  }

  bool I32(int32_t& out, const char* what) {
    uint64_t v;
    if (!Le(v, 4, what)) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
  }

  // Refusing negatives here is what allows callers to cast the result to size_t; -1 would
  // otherwise become an enormous length. The start is remembered so that the message points at the
  // number, not past it.
  bool Count(int32_t& out, const char* what) {
    size_t at = pos_;
    if (!I32(out, what)) return false;
    if (out < 0) return Fail(at, std::string(what) + " is negative (" + std::to_string(out) + ")");
    return true;
  }

  // Only 0 is refused; negative ids pass and are treated like any others.
  bool ObjectId(int32_t& out, const char* what) {
    size_t at = pos_;
    if (!I32(out, what)) return false;
    if (out == 0) return Fail(at, std::string(what) + " is 0");
    return true;
  }

  // A length-prefixed UTF-8 string: 7 bits of length per byte, at most 5 bytes.
  bool String(std::string& out, const char* what) {
    size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b;
      if (!U8(b, what)) return false;
      // The fifth byte supplies bits 28 to 30, so only its low three bits may be set. The mask
      // also covers the continuation bit, which ends the loop after five bytes at the latest and
      // keeps the shift below 32.
      if (i == 4 && (b & 0xF8) != 0) return Fail(at, std::string("length of ") + what + " does not fit 31 bits");
      // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > limits_.maxStringBytes)
      return Fail(at, std::string(what) + " of " + std::to_string(length) + " bytes is longer than " +
                          std::to_string(limits_.maxStringBytes));
    // Must come before the copy: substr would quietly shorten an overlong request, and the cursor
    // would then move past the end.
    if (length > Left())
      return Fail(at, std::string(what) + " of " + std::to_string(length) + " bytes exceeds the " +
                          std::to_string(Left()) + " bytes left");
    out.assign(bytes_.substr(pos_, length));
    pos_ += length;
    return true;
  }

  // Charged before the memory for `n` entries is taken. Comparing with what remains, instead of
  // adding first, cannot overflow, and as the total never exceeds the limit the subtraction cannot
  // wrap. A class object with 3 members costs 1 + 3 = 4.
  bool Budget(size_t n, size_t at) {
    if (n > limits_.maxValues - values_)
      return Fail(at,
                  "more than " + std::to_string(limits_.maxValues) + " objects, members and elements in the stream");
    values_ += n;
    return true;
  }

  // Reads a bare value whose type is already known, from a declaration, an array header or a type
  // byte just before it. Fixed-size types go through Le; Char and Decimal report size 0 and are
  // decoded by their own branches.
  bool Primitive(PrimitiveType type, Value& out) {
    size_t at = pos_;
    out = Value{};
    out.kind = Value::Kind::Primitive;
    out.primitive = type;
    if (size_t size = PrimitiveSize(type); size > 0) {
      if (!Le(out.bits, size, "a primitive value")) return false;
      if (type == PrimitiveType::Boolean && out.bits > 1)
        return Fail(at, "Boolean byte " + std::to_string(out.bits) + " is neither 0 nor 1");
      return true;
    }
    if (type == PrimitiveType::Char) {
      uint8_t lead;
      if (!U8(lead, "a Char")) return false;
      // The lead byte tells how many bytes follow. A stray continuation byte (10xxxxxx) or a lead
      // of 0xF8 and above matches no pattern and gets 4, the mark for invalid.
      size_t extra = lead < 0x80             ? 0
                     : (lead & 0xE0) == 0xC0 ? 1
                     : (lead & 0xF0) == 0xE0 ? 2
                     : (lead & 0xF8) == 0xF0 ? 3
                                             : 4;
      if (extra == 4) return Fail(at, "Char is no UTF-8 sequence");
      // Shifting the mask strips the length marker from the lead byte, leaving 5, 4 or 3 payload
      // bits for 1, 2 or 3 further bytes. E2 82 AC: 0xE2 & 0x0F = 2, then (2 << 6) | 2 = 130, then
      // (130 << 6) | 0x2C = 8364, which is U+20AC.
      uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
      for (size_t i = 0; i < extra; ++i) {
        uint8_t b;
        if (!U8(b, "a Char")) return false;
        if ((b & 0xC0) != 0x80) return Fail(at, "Char is no UTF-8 sequence");
        cp = (cp << 6) | (b & 0x3F);
      }
      out.bits = cp;
      return true;
    }
    if (type == PrimitiveType::Decimal) {
      std::string text;
      if (!String(text, "a Decimal")) return false;
      // A check of length and characters, not of grammar: it bounds the text and keeps out foreign
      // characters, but does not parse the number.
      if (text.empty() || text.size() > 40 || text.find_first_not_of("+-.0123456789Ee") != std::string::npos)
        return Fail(at, "Decimal \"" + text.substr(0, 40) + "\" is no number");
      return true;
    }
    return Fail(at, "primitive type " + std::string(PrimitiveTypeName(type)) + " holds no value");
  }

  // Null and String are primitive codes too, but never of a value: refused here.
  bool PrimitiveCode(PrimitiveType& out) {
    size_t at = pos_;
    uint8_t code;
    if (!U8(code, "a primitive type")) return false;
    if (!IsValidPrimitiveCode(code))
      return Fail(at, "primitive type code " + std::to_string(code) + " is not valid here");
    out = static_cast<PrimitiveType>(code);
    return true;
  }

  // Libraries must be defined earlier in the stream than the classes that name them; unlike object
  // references, these ids are not left for the check at the end. `at` is where the id began.
  bool LibraryKnown(int32_t id, size_t at) {
    if (graph_.libraries.count(id) == 0) return Fail(at, "library id " + std::to_string(id) + " is not defined");
    return true;
  }

  // Called with the record code already consumed. emplace leaves an existing entry alone, so a
  // second definition is reported instead of replacing the name that earlier classes were read
  // with.
  bool Library() {
    size_t at = pos_;
    int32_t id;
    std::string name;
    if (!ObjectId(id, "a library id") || !String(name, "a library name")) return false;
    if (!graph_.libraries.emplace(id, std::move(name)).second)
      return Fail(at, "library id " + std::to_string(id) + " is defined twice");
    return true;
  }

  // Reads the extra data that follows a type code: a primitive code, a class name, or a class name
  // plus library id. The remaining kinds carry none, so nothing is consumed for them.
  bool TypeInfo(BinaryType kind, MemberType& out) {
    out = MemberType{};
    out.binary = kind;
    switch (kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return PrimitiveCode(out.primitive);
      case BinaryType::SystemClass:
        return String(out.className, "a class name");
      case BinaryType::Class: {
        if (!String(out.className, "a class name")) return false;
        size_t at = pos_;
        return I32(out.libraryId, "a library id") && LibraryKnown(out.libraryId, at);
      }
      default:
        return true;
    }
  }

  // Codes 0 to 7 are all enumerators of BinaryType, so the range check alone makes the cast valid.
  bool BinaryTypeCode(BinaryType& out) {
    size_t at = pos_;
    uint8_t code;
    if (!U8(code, "a member type")) return false;
    if (code > 7) return Fail(at, "member type code " + std::to_string(code) + " is not valid");
    out = static_cast<BinaryType>(code);
    return true;
  }

  // Registers the object before its contents are read, so an enclosing object gets a lower index
  // than those nested in it. Callers keep the index, not a reference, because nested records
  // append to the same vector and may move its elements.
  bool NewObject(int32_t id, size_t at, Object::Kind kind, size_t& index) {
    if (!Budget(1, at)) return false;  // objects count against the same budget as values
    if (!graph_.byId.emplace(id, graph_.objects.size()).second)
      return Fail(at, "object id " + std::to_string(id) + " is defined twice");
    index = graph_.objects.size();
    Object object;
    object.kind = kind;
    object.id = id;
    graph_.objects.push_back(std::move(object));
    return true;
  }

  // One member or element slot. Primitive slots are raw bytes; every other slot is a record.
  // A run of nulls (only inside arrays) comes back as `nullRun` > 0.
  bool Slot(const MemberType* declared, int depth, bool inArray, Value& out, int32_t& nullRun) {
    nullRun = 0;
    // A declared primitive has no record code in front of it; reading one here would swallow the
    // first byte of the value and shift everything after it.
    if (declared && declared->binary == BinaryType::Primitive) return Primitive(declared->primitive, out);
    for (;;) {
      size_t at = pos_;
      uint8_t code;
      if (!U8(code, "a record")) return false;
      out = Value{};
      switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryLibrary:
          if (!Library()) return false;
          // A library definition may stand in front of the value that needs it. It fills no slot,
          // so the loop goes on to the next record.
          continue;
        case RecordType::ObjectNull:
          return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inArray) return Fail(at, std::string(RecordTypeName(code)) + " record outside an array");
          if (code == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
            uint8_t n;
            if (!U8(n, "a null count")) return false;
            nullRun = n;
          } else if (!Count(nullRun, "a null count")) {
            return false;
          }
          // Callers take a run of 0 to mean that a single value was read, so an empty run would be
          // counted as one element.
          if (nullRun == 0) return Fail(at, "a run of 0 nulls");
          return true;
        }
        case RecordType::MemberReference:
          out.kind = Value::Kind::Reference;
          // The target may not have been read yet, so only the id is stored; Finish checks that it
          // exists.
          return ObjectId(out.id, "a referenced object id");
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType type;
          return PrimitiveCode(type) && Primitive(type, out);
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
          size_t index;
          // The one place where nesting grows, and with it the call stack; ObjectRecord compares
          // the new depth with the limit before reading on.
          if (!ObjectRecord(code, at, depth + 1, index)) return false;
          out.kind = Value::Kind::Inline;
          out.index = index;
          return true;
        }
        default:
          return Fail(at, "unexpected " + std::string(RecordTypeName(code)) + " record (kind " + std::to_string(code) +
                              ") where a value belongs");
      }
    }
  }

  // Fills an array of records. One short record can stand for many nulls, so the bytes left say
  // nothing about a plausible length; the budget bounds the allocation instead.
  bool Elements(const MemberType* declared, int32_t length, int depth, std::vector<Value>& out) {
    size_t at = pos_;
    if (!Budget(static_cast<size_t>(length), at)) return false;
    out.reserve(static_cast<size_t>(length));
    while (out.size() < static_cast<size_t>(length)) {
      Value v;
      int32_t run;
      size_t slotAt = pos_;
      if (!Slot(declared, depth, true, v, run)) return false;
      if (run == 0) {
        out.push_back(v);
        continue;
      }
      // Compared with the free places before growing: with a length of 5 and 3 elements filled, a
      // run of 2 fits and a run of 3 is refused.
      if (static_cast<size_t>(run) > static_cast<size_t>(length) - out.size())
        return Fail(slotAt, std::to_string(run) + " nulls overrun an array of " + std::to_string(length) + " elements");
      // The added elements are default values, whose kind is Null, so a run expands to ordinary
      // null slots and indexes stay those of the original array.
      out.resize(out.size() + static_cast<size_t>(run));
    }
    return true;
  }

  // Values lie back to back without record codes, so each takes up real bytes and the length can
  // be tested against what is left before allocating.
  bool PrimitiveElements(PrimitiveType type, int32_t length, std::vector<Value>& out) {
    size_t at = pos_;
    size_t size = PrimitiveSize(type);
    // Char and Decimal vary in size but take at least one byte. Dividing avoids an overflowing
    // product: with 10 bytes left, 10 / 4 = 2, so three Int32 values are refused.
    size_t least = size == 0 ? 1 : size;
    if (static_cast<size_t>(length) > Left() / least)
      return Fail(at, "array of " + std::to_string(length) + " " + std::string(PrimitiveTypeName(type)) +
                          " values exceeds the " + std::to_string(Left()) + " bytes left");
    if (!Budget(static_cast<size_t>(length), at)) return false;
    out.resize(static_cast<size_t>(length));
    for (Value& v : out)
      if (!Primitive(type, v)) return false;
    return true;
  }

  // Works in three steps: find or read the layout, register the object, then read one slot for
  // each member. The order matters, since a nested record may reuse this object's layout by id
  // while its members are still being read.
  bool ClassRecord(uint8_t code, size_t at, int depth, size_t& index) {
    RecordType kind = static_cast<RecordType>(code);
    int32_t id;
    size_t layoutIndex;
    if (kind == RecordType::ClassWithId) {
      int32_t metadataId;
      if (!ObjectId(id, "an object id")) return false;
      size_t metaAt = pos_;
      if (!ObjectId(metadataId, "a metadata id")) return false;
      auto it = layoutByObjectId_.find(metadataId);
      // The layout must come from a class record read earlier; strings and arrays have ids too but
      // are not in this map.
      if (it == layoutByObjectId_.end())
        return Fail(metaAt, "ClassWithId refers to object " + std::to_string(metadataId) + ", which defines no class");
      layoutIndex = it->second;
    } else {
      ClassLayout layout;
      layout.system = kind == RecordType::SystemClassWithMembers || kind == RecordType::SystemClassWithMembersAndTypes;
      layout.hasTypes =
          kind == RecordType::SystemClassWithMembersAndTypes || kind == RecordType::ClassWithMembersAndTypes;
      if (!ObjectId(id, "an object id") || !String(layout.name, "a class name")) return false;
      size_t countAt = pos_;
      int32_t count;
      if (!Count(count, "a member count")) return false;
      // Each name needs at least its one length byte, so a count above the bytes left cannot be
      // true and is refused before the vector is sized.
      if (static_cast<size_t>(count) > limits_.maxMembers || static_cast<size_t>(count) > Left())
        return Fail(countAt, "class " + layout.name + " claims " + std::to_string(count) + " members");
      layout.memberNames.resize(static_cast<size_t>(count));
      for (std::string& name : layout.memberNames)
        if (!String(name, "a member name")) return false;
      if (layout.hasTypes) {
        // The stream lists the kind codes of all members first and the extra data of all members
        // after them, hence two passes; reading each member's code and data together would misread
        // any class with two or more members.
        std::vector<BinaryType> kinds(static_cast<size_t>(count));
        for (BinaryType& k : kinds)
          if (!BinaryTypeCode(k)) return false;
        layout.memberTypes.resize(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i)
          if (!TypeInfo(kinds[i], layout.memberTypes[i])) return false;
      }
      if (!layout.system) {
        size_t libAt = pos_;
        if (!I32(layout.libraryId, "a library id") || !LibraryKnown(layout.libraryId, libAt)) return false;
      }
      // Asked once per layout, while it is being read; records that reuse the layout take the
      // stored answers. The library id was checked just above, so the map lookup does not insert
      // an empty name.
      if (!layout.hasTypes && bareMembers_) {
        const std::string library = layout.system ? std::string() : graph_.libraries[layout.libraryId];
        for (const std::string& member : layout.memberNames) {
          std::optional<PrimitiveType> type = bareMembers_(layout.name, library, member);
          if (!type)
            return Fail(at, "class " + layout.name + " is written without member types and its member '" + member +
                                "' is none this reader knows");
          layout.barePrimitives.push_back(*type);
        }
      }
      layoutIndex = graph_.layouts.size();
      graph_.layouts.push_back(std::move(layout));
    }
    if (!NewObject(id, at, Object::Kind::Class, index)) return false;
    // Entered only after NewObject has accepted the id, so a duplicate id never gets this far.
    layoutByObjectId_.emplace(id, layoutIndex);
    graph_.objects[index].layout = layoutIndex;

    const size_t count = graph_.layouts[layoutIndex].memberNames.size();
    // A record that reuses a layout can be a few bytes long yet ask for many members, so the
    // members are charged before the vector is sized, for each object anew.
    if (!Budget(count, pos_)) return false;
    // Filled locally and moved in at the end, because nested objects can reallocate graph_.objects
    // while the slots are being read.
    std::vector<Value> values(count);
    for (size_t i = 0; i < count; ++i) {
      // Re-fetch each time: nested records may grow the layout table.
      const ClassLayout& layout = graph_.layouts[layoutIndex];
      // A copy, not a pointer into the layout: Slot receives its address, and nested class records
      // may move the layouts during that call.
      std::optional<MemberType> declared;
      if (layout.hasTypes) declared = layout.memberTypes[i];
      // Null here means that the member is written as a record, so it stays undeclared and Slot
      // reads a record code for it.
      if (!layout.barePrimitives.empty() && layout.barePrimitives[i] != PrimitiveType::Null)
        declared = MemberType{BinaryType::Primitive, layout.barePrimitives[i], {}, 0};
      int32_t run;
      if (!Slot(declared ? &*declared : nullptr, depth, false, values[i], run)) return false;
    }
    graph_.objects[index].values = std::move(values);
    return true;
  }

  // Brings the four array records to one element type and length, then reads the elements. Arrays
  // of primitives are raw bytes; all others are records, and their declared type is kept on the
  // object but not compared with what the elements turn out to be.
  bool ArrayRecord(uint8_t code, size_t at, int depth, size_t& index) {
    RecordType kind = static_cast<RecordType>(code);
    int32_t id, length;
    MemberType element;
    if (!ObjectId(id, "an object id")) return false;
    if (kind == RecordType::BinaryArray) {
      size_t kindAt = pos_;
      uint8_t arrayType;
      if (!U8(arrayType, "an array kind")) return false;
      int32_t rank;
      if (!I32(rank, "an array rank")) return false;
      // Other kinds and ranks lay out their header differently, with several lengths or lower
      // bounds, so reading on would take those numbers for the element type.
      if (arrayType != static_cast<uint8_t>(BinaryArrayType::Single) || rank != 1)
        return Fail(kindAt, "BinaryArray of kind " + std::to_string(arrayType) + " and rank " + std::to_string(rank) +
                                " is not supported; only single-dimension arrays are");
      if (!Count(length, "an array length")) return false;
      BinaryType elementKind;
      if (!BinaryTypeCode(elementKind) || !TypeInfo(elementKind, element)) return false;
    } else {
      if (!Count(length, "an array length")) return false;
      if (kind == RecordType::ArraySinglePrimitive) {
        element.binary = BinaryType::Primitive;
        if (!PrimitiveCode(element.primitive)) return false;
      } else {
        element.binary = kind == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
    }
    if (!NewObject(id, at, Object::Kind::Array, index)) return false;
    graph_.objects[index].element = element;
    std::vector<Value> values;
    bool ok = element.binary == BinaryType::Primitive ? PrimitiveElements(element.primitive, length, values)
                                                      : Elements(nullptr, length, depth, values);
    if (!ok) return false;
    graph_.objects[index].values = std::move(values);
    return true;
  }

  // Top-level objects have depth 0, and a depth equal to the limit is still accepted. Both callers
  // pass on only object record codes, so whatever is neither string nor array is one of the class
  // records.
  bool ObjectRecord(uint8_t code, size_t at, int depth, size_t& index) {
    if (depth > limits_.maxDepth) return Fail(at, "records nested deeper than " + std::to_string(limits_.maxDepth));
    switch (static_cast<RecordType>(code)) {
      case RecordType::BinaryObjectString: {
        int32_t id;
        std::string text;
        if (!ObjectId(id, "an object id") || !String(text, "a string")) return false;
        return NewObject(id, at, Object::Kind::String, index);
      }
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return ArrayRecord(code, at, depth, index);
      default:
        return ClassRecord(code, at, depth, index);
    }
  }

  // Requires the header record first and then takes objects and libraries until the end marker.
  // Running out of bytes before the marker is a failure, so a truncated stream yields no graph.
  bool ReadStream() {
    if (bytes_.size() > limits_.maxBytes)
      return Fail(0, "stream of " + std::to_string(bytes_.size()) + " bytes is larger than " +
                         std::to_string(limits_.maxBytes));
    uint8_t code;
    if (!U8(code, "the stream header")) return false;
    if (code != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      return Fail(0, "no stream header: the first record is " + std::string(RecordTypeName(code)) + " (kind " +
                         std::to_string(code) + ")");
    int32_t headerId, major, minor;
    if (!I32(graph_.rootId, "the stream header") || !I32(headerId, "the stream header") ||
        !I32(major, "the stream header") || !I32(minor, "the stream header"))
      return false;
    if (major != 1 || minor != 0)
      return Fail(13, "stream version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    for (;;) {
      size_t at = pos_;
      if (!U8(code, "a record")) return false;
      switch (static_cast<RecordType>(code)) {
        case RecordType::MessageEnd:
          return Finish();
        case RecordType::BinaryLibrary:
          if (!Library()) return false;
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
          size_t index;
          if (!ObjectRecord(code, at, 0, index)) return false;
          break;
        }
        // Nulls, references and typed primitives are valid only in a slot, so at this level they
        // are errors, as is a second header.
        default:
          return Fail(at, "unexpected " + std::string(RecordTypeName(code)) + " record (kind " + std::to_string(code) +
                              ") between objects");
      }
    }
  }

  // Runs once all ids are known. Inline values need no check, as their index comes from an object
  // already added. A root id that was never defined fails too, so Root() on a returned graph is
  // not null.
  bool Finish() {
    for (const Object& object : graph_.objects)
      for (const Value& v : object.values)
        if (v.kind == Value::Kind::Reference && graph_.byId.count(v.id) == 0)
          return Fail("object " + std::to_string(object.id) + " refers to object " + std::to_string(v.id) +
                      ", which the stream never defines");
    if (graph_.byId.count(graph_.rootId) == 0)
      return Fail("the root object " + std::to_string(graph_.rootId) + " is never defined");
    return true;
  }
};

}  // namespace

std::optional<Graph> ReadGraph(std::string_view bytes, std::string* error, const ReadLimits& limits,
                               const BareMembers& bareMembers) {
  // The parser is a temporary that ends with this statement, so its references to `limits` and
  // `bareMembers` stay valid even when both are default arguments.
  return Parser(bytes, limits, bareMembers).Run(error);
}

}  // namespace tiptoe::nrbf
