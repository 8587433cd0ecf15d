#include "engine/base/PropertyList.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <pugixml.hpp>

#include "engine/base/NumberCast.h"
#include "engine/base/NumberText.h"

namespace engine {

namespace {

const PlistValue kNull;
const std::string kEmpty;

std::string_view trim(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<double> parseReal(std::string_view text)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::optional<double> value = parseDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<int64_t> parseInteger(std::string_view text)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc{} && end == text.data() + text.size()) return value;
    // Some writers put "1.0" in an <integer>; take the whole part rather than refuse the file.
    std::optional<double> real = parseReal(text);
    if (!real || std::fabs(*real) >= 9.2e18) return std::nullopt;
    return clampToInteger<int64_t>(*real);
}

bool convert(const pugi::xml_node& element, int depth, PlistValue& out);

bool convertDict(const pugi::xml_node& element, int depth, PlistValue& out)
{
    out = PlistValue::makeDict();
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            if (haveKey) return false;  // two keys in a row: the first has no value
            key = child.child_value();
            haveKey = true;
            continue;
        }
        if (!haveKey) return false;  // a value without its key
        PlistValue value;
        if (!convert(child, depth + 1, value)) return false;
        out.set(std::move(key), std::move(value));
        haveKey = false;
    }
    return !haveKey;
}

bool convert(const pugi::xml_node& element, int depth, PlistValue& out)
{
    if (depth > plist::kMaxDepth) return false;
    const char* name = element.name();
    if (std::strcmp(name, "dict") == 0) return convertDict(element, depth, out);
    if (std::strcmp(name, "array") == 0) {
        out = PlistValue::makeArray();
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue item;
            if (!convert(child, depth + 1, item)) return false;
            out.push(std::move(item));
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
        out = PlistValue::makeString(element.child_value());
        return true;
    }
    if (std::strcmp(name, "data") == 0) {
        // Base64 wrapped over lines: the line breaks are not part of the data.
        std::string text;
        for (const char* c = element.child_value(); *c; ++c) {
            if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') text.push_back(*c);
        }
        out = PlistValue::makeString(std::move(text));
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        std::optional<int64_t> value = parseInteger(element.child_value());
        if (!value) return false;
        out = PlistValue::makeInteger(*value);
        return true;
    }
    if (std::strcmp(name, "real") == 0) {
        std::optional<double> value = parseReal(element.child_value());
        if (!value) return false;
        out = PlistValue::makeReal(*value);
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out = PlistValue::makeBool(name[0] == 't');
        return true;
    }
    return false;
}

pugi::xml_node firstElement(const pugi::xml_node& parent)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

// "{a,b}" -> a, b.
std::optional<std::pair<double, double>> parsePair(std::string_view text)
{
    text = trim(text);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::optional<double> a = parseReal(text.substr(0, comma));
    std::optional<double> b = parseReal(text.substr(comma + 1));
    if (!a || !b) return std::nullopt;
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (std::fabs(*a) > kFloatMax || std::fabs(*b) > kFloatMax) return std::nullopt;
    return std::pair{*a, *b};
}

}  // namespace

PlistValue PlistValue::makeDict()
{
    PlistValue v;
    v.type_ = Type::Dict;
    return v;
}

PlistValue PlistValue::makeArray()
{
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}

PlistValue PlistValue::makeString(std::string text)
{
    PlistValue v;
    v.type_ = Type::String;
    v.string_ = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t value)
{
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::makeReal(double value)
{
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value)
{
    PlistValue v;
    v.type_ = Type::Bool;
    v.boolean_ = value;
    return v;
}

const std::string& PlistValue::asString() const { return type_ == Type::String ? string_ : kEmpty; }

int64_t PlistValue::asInteger(int64_t fallback) const
{
    switch (type_) {
    case Type::Integer: return integer_;
    case Type::Real: return clampToInteger<int64_t>(real_, fallback);
    case Type::Bool: return boolean_ ? 1 : 0;
    default: return fallback;
    }
}

int PlistValue::asInt(int fallback) const
{
    if (!isNumber() && type_ != Type::Bool) return fallback;
    int64_t v = asInteger();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double PlistValue::asReal(double fallback) const
{
    if (type_ == Type::Real) return real_;
    if (type_ == Type::Integer) return static_cast<double>(integer_);
    return fallback;
}

bool PlistValue::isBeyondFloat() const
{
    return isNumber() && std::fabs(asReal()) > std::numeric_limits<float>::max();
}

float PlistValue::asFloat(float fallback) const
{
    return isBeyondFloat() ? fallback : static_cast<float>(asReal(fallback));
}

bool PlistValue::asBool(bool fallback) const
{
    if (type_ == Type::Bool) return boolean_;
    if (type_ == Type::Integer) return integer_ != 0;
    if (type_ == Type::Real) return real_ != 0.0;
    return fallback;
}

const PlistValue* PlistValue::find(std::string_view key) const
{
    if (type_ != Type::Dict) return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

const PlistValue& PlistValue::operator[](std::string_view key) const
{
    const PlistValue* value = find(key);
    return value ? *value : kNull;
}

void PlistValue::set(std::string key, PlistValue value)
{
    if (type_ != Type::Dict) return;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return;
        }
    }
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

void PlistValue::push(PlistValue value)
{
    if (type_ == Type::Array) items_.push_back(std::move(value));
}

namespace plist {

PlistValue parse(std::string_view xml)
{
    if (xml.empty()) return {};
    pugi::xml_document document;
    // No DOCTYPE processing beyond skipping it: the DTD line of every plist names a remote file.
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) return {};
    pugi::xml_node root = firstElement(document);
    if (!root) return {};
    if (std::strcmp(root.name(), "plist") == 0) {
        root = firstElement(root);
        if (!root) return {};
    }
    PlistValue value;
    if (!convert(root, 0, value)) return {};
    return value;
}

std::optional<Point2> parsePoint(std::string_view text)
{
    auto pair = parsePair(text);
    if (!pair) return std::nullopt;
    return Point2{static_cast<float>(pair->first), static_cast<float>(pair->second)};
}

std::optional<Size2> parseSize(std::string_view text)
{
    auto pair = parsePair(text);
    if (!pair) return std::nullopt;
    return Size2{static_cast<float>(pair->first), static_cast<float>(pair->second)};
}

std::optional<Rect2> parseRect(std::string_view text)
{
    text = trim(text);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
    std::string_view inner = trim(text.substr(1, text.size() - 2));
    // inner: "{x,y},{w,h}"
    size_t close = inner.find('}');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view first = inner.substr(0, close + 1);
    std::string_view rest = trim(inner.substr(close + 1));
    if (rest.empty() || rest.front() != ',') return std::nullopt;
    std::optional<Point2> origin = parsePoint(first);
    std::optional<Size2> size = parseSize(rest.substr(1));
    if (!origin || !size) return std::nullopt;
    return Rect2{*origin, *size};
}

}  // namespace plist
}  // namespace engine
