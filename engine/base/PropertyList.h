#pragma once
// XML property lists (sprite sheets, animation lists, particle files) as a small value tree.
//
// Dates and data blobs are kept as their text: nothing in the game needs them decoded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class PlistValue {
public:
    enum class Type : uint8_t { Null, Dict, Array, String, Integer, Real, Bool };

    /// Null: what a missing key or a failed parse gives.
    PlistValue() = default;
    static PlistValue makeDict();
    static PlistValue makeArray();
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    /// Integer or real.
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    /// The text of a string; "" for any other type.
    const std::string& asString() const;
    /// Integers as they are, reals truncated toward zero (clamped to the int range), bools as 0/1.
    int64_t asInteger(int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;
    /// Reals and integers; `fallback` for other types.
    double asReal(double fallback = 0.0) const;
    /// As asReal; `fallback` too for a number beyond the float range.
    float asFloat(float fallback = 0.f) const;
    /// True for a number no float holds (a file's garbage, such as 1e300).
    bool isBeyondFloat() const;
    /// Bools as they are, numbers as "not zero"; `fallback` for other types.
    bool asBool(bool fallback = false) const;

    /// Dict entry; a null value when missing or when this is not a dict.
    const PlistValue& operator[](std::string_view key) const;
    /// Null when missing or when this is not a dict.
    const PlistValue* find(std::string_view key) const;
    /// Dict keys in file order (empty for other types); values() matches it index for index.
    const std::vector<std::string>& keys() const { return keys_; }
    /// Dict values or array items (empty for scalars).
    const std::vector<PlistValue>& values() const { return items_; }
    /// Entries of a dict or an array; 0 for scalars.
    size_t size() const { return items_.size(); }

    /// Sets a dict entry, replacing an earlier one with the same key; ignored unless a dict.
    void set(std::string key, PlistValue value);
    /// Appends to an array; ignored unless an array.
    void push(PlistValue value);

private:
    Type type_ = Type::Null;
    bool boolean_ = false;
    int64_t integer_ = 0;
    double real_ = 0.0;
    std::string string_;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
};

namespace plist {

/// Nesting deeper than this is refused as garbage (it would only serve to exhaust the stack).
inline constexpr int kMaxDepth = 64;

/// Parses an XML property list (a <plist> root holding one value, or a bare value element).
/// Anything malformed -- not XML, an unknown element, a dict key without a value, a number
/// that is not one, nesting beyond kMaxDepth -- gives a null value, never a partial tree.
PlistValue parse(std::string_view xml);

/// "{x,y}" as sheet tools write points and offsets; nullopt unless exactly that shape with finite numbers.
std::optional<Point2> parsePoint(std::string_view text);
/// "{w,h}"; the same shape as a point.
std::optional<Size2> parseSize(std::string_view text);
/// "{{x,y},{w,h}}".
std::optional<Rect2> parseRect(std::string_view text);

}  // namespace plist
}  // namespace engine
