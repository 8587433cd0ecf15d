#include "engine/core/UserDefault.h"

#include "engine/base/NumberCast.h"
#include "engine/base/NumberText.h"
#include "engine/base/Utf8.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Paths.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <type_traits>
#include <sys/stat.h>

#include <pugixml.hpp>

namespace engine {
namespace {

constexpr const char* kRootName = "userDefault";
constexpr const char* kEntryName = "entry";
constexpr const char* kTypeNames[] = {"bool", "int", "float", "double", "string"};

// XML cannot carry NUL, and text that is not UTF-8 would make the file
// unreadable to other tools, so such keys and values are written as hex.
bool isPlainXmlText(std::string_view text)
{
    return text.find('\0') == std::string_view::npos && isValidUtf8(text);
}

std::string toHex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = nibble(hex[i]), low = nibble(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

template <typename Number>
std::string numberText(Number value)
{
    if constexpr (std::is_floating_point_v<Number>) {
        return shortestText(value);
    } else {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text)
{
    if constexpr (std::is_same_v<Number, float>) {
        return parseFloat(text);
    } else if constexpr (std::is_same_v<Number, double>) {
        return parseDouble(text);
    } else {
        Number value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
        return value;
    }
}

std::string textOf(const std::variant<bool, int, float, double, std::string>& value)
{
    switch (value.index()) {
    case 0: return std::get<bool>(value) ? "true" : "false";
    case 1: return numberText(std::get<int>(value));
    case 2: return numberText(std::get<float>(value));
    case 3: return numberText(std::get<double>(value));
    default: return std::get<std::string>(value);
    }
}

using Value = std::variant<bool, int, float, double, std::string>;

std::optional<Value> parseValue(std::string_view type, std::string_view text)
{
    if (type == "bool") {
        if (text == "true") return Value(true);
        if (text == "false") return Value(false);
        return std::nullopt;
    }
    if (type == "int") {
        if (auto n = parseNumber<int>(text)) return Value(*n);
        return std::nullopt;
    }
    if (type == "float") {
        if (auto n = parseNumber<float>(text)) return Value(*n);
        return std::nullopt;
    }
    if (type == "double") {
        if (auto n = parseNumber<double>(text)) return Value(*n);
        return std::nullopt;
    }
    if (type == "string") return Value(std::string(text));
    return std::nullopt;
}

// Reads a text field stored either plainly as `name` or hex-encoded as `name-hex`.
std::optional<std::string> readField(const pugi::xml_node& entry, const char* name)
{
    if (auto plain = entry.attribute(name)) return std::string(plain.value());
    std::string hexName = std::string(name) + "-hex";
    if (auto hex = entry.attribute(hexName.c_str())) return fromHex(hex.value());
    return std::nullopt;
}

void writeField(pugi::xml_node& entry, const char* name, std::string_view text)
{
    if (isPlainXmlText(text)) {
        entry.append_attribute(name).set_value(std::string(text).c_str());
    } else {
        entry.append_attribute((std::string(name) + "-hex").c_str()).set_value(toHex(text).c_str());
    }
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

UserDefault& UserDefault::getInstance()
{
    static UserDefault* instance = new UserDefault();
    return *instance;
}

UserDefault::UserDefault(std::string directory)
    : directory_(withTrailingSlash(std::move(directory))), explicitDirectory_(!directory_.empty())
{
}

void UserDefault::setDirectory(std::string directory)
{
    directory_ = withTrailingSlash(std::move(directory));
    explicitDirectory_ = !directory_.empty();
    values_.clear();
    loaded_ = false;
    dirty_ = false;
}

std::string UserDefault::filePath()
{
    if (!explicitDirectory_ && directory_.empty()) directory_ = FileUtils::getInstance().getWritablePath();
    return directory_ + std::string(kFileName);
}

void UserDefault::ensureLoaded()
{
    if (loaded_) return;
    loaded_ = true;
    load();
}

void UserDefault::load()
{
    const std::string path = filePath();
    removeStaleTemporaries(directory_.empty() ? std::string(".") : directory_);

    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;  // no store yet

    if (!decode(FileUtils::getInstance().getStringFromFile(path))) {
        // Keep the damaged file for whoever wants to look at it, out of the way
        // of the next flush; the settings restart from their defaults.
        std::string aside = path + std::string(kSetAsideSuffix);
        std::rename(path.c_str(), aside.c_str());
    }
}

bool UserDefault::decode(std::string_view bytes)
{
    loaded_ = true;
    dirty_ = false;
    values_.clear();
    pugi::xml_document document;
    if (bytes.empty()) return false;
    pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default,
                                                         pugi::encoding_utf8);
    if (!parsed || std::string_view(document.document_element().name()) != kRootName) return false;

    // One bad entry (edited by hand, or from a newer build) costs only that entry.
    for (pugi::xml_node entry : document.document_element().children(kEntryName)) {
        auto key = readField(entry, "key");
        auto text = readField(entry, "value");
        if (!key || !text) continue;
        if (auto value = parseValue(entry.attribute("type").value(), *text)) values_[*key] = std::move(*value);
    }
    return true;
}

const UserDefault::Value* UserDefault::find(std::string_view key)
{
    ensureLoaded();
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void UserDefault::store(std::string_view key, Value value)
{
    ensureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::move(value)).first;
        dirty_ = true;
    } else if (!(found->second == value)) {
        found->second = std::move(value);
        dirty_ = true;
    }
    if (observer_) observer_(found->first, textOf(found->second));
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue)
{
    const Value* value = find(key);
    return value && std::holds_alternative<bool>(*value) ? std::get<bool>(*value) : defaultValue;
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue)
{
    const Value* value = find(key);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue)
{
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (auto* f = std::get_if<float>(value)) return *f;
    if (auto* d = std::get_if<double>(value)) return clampToFloat(*d, defaultValue);
    if (auto* i = std::get_if<int>(value)) return static_cast<float>(*i);
    return defaultValue;
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue)
{
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (auto* d = std::get_if<double>(value)) return *d;
    if (auto* f = std::get_if<float>(value)) return *f;
    if (auto* i = std::get_if<int>(value)) return *i;
    return defaultValue;
}

std::string UserDefault::getStringForKey(std::string_view key, std::string_view defaultValue)
{
    const Value* value = find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                : std::string(defaultValue);
}

void UserDefault::setBoolForKey(std::string_view key, bool value) { store(key, Value(value)); }
void UserDefault::setIntegerForKey(std::string_view key, int value) { store(key, Value(value)); }
void UserDefault::setFloatForKey(std::string_view key, float value) { store(key, Value(value)); }
void UserDefault::setDoubleForKey(std::string_view key, double value) { store(key, Value(value)); }
void UserDefault::setStringForKey(std::string_view key, std::string_view value)
{
    store(key, Value(std::string(value)));
}

bool UserDefault::hasKey(std::string_view key) { return find(key) != nullptr; }

void UserDefault::deleteValueForKey(std::string_view key)
{
    ensureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

std::string UserDefault::encode()
{
    ensureLoaded();
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute("version").set_value(1);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child(kEntryName);
        writeField(entry, "key", key);
        entry.append_attribute("type").set_value(kTypeNames[value.index()]);
        writeField(entry, "value", textOf(value));
    }
    StringWriter out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(out.text);
}

bool UserDefault::flush()
{
    ensureLoaded();
    if (!dirty_) return true;
    if (!writeFileAtomically(filePath(), encode())) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
