#include "framework/services/EncryptedSettingsService.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include <sys/stat.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Paths.h"
#include "framework/services/SettingsCipher.h"
#include "framework/services/Trace.h"

namespace dunedig {
namespace {

constexpr std::string_view kMagic = EncryptedSettingsService::kFileMagic;
constexpr std::string_view kPlain = EncryptedSettingsService::kPlainName;

// The temporary file is created under the mask too, so the value is never on
// disk with wider permissions, not even for the moment before the rename.
// umask is process-wide; the game writes files from the main thread only, and
// a file another thread made meanwhile would only come out stricter.
bool writePrivately(const std::string& path, std::string_view bytes)
{
    const mode_t previous = ::umask(077);
    const bool written = engine::writeFileAtomically(path, bytes);
    ::umask(previous);
    return written;
}

std::optional<std::string> readWhole(const std::string& path)
{
    auto bytes = engine::FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Body: one record a value, "<type> <key length> <value length>\n<key><value>\n",
// so keys and values may hold any bytes.
template <typename Value>
std::string encodeBody(const std::map<std::string, Value, std::less<>>& values)
{
    std::string out;
    for (const auto& [key, value] : values) {
        char type = 's';
        std::string text;
        if (auto* b = std::get_if<bool>(&value)) {
            type = 'b';
            text = *b ? "1" : "0";
        } else if (auto* i = std::get_if<int>(&value)) {
            type = 'i';
            text = std::to_string(*i);
        } else {
            text = std::get<std::string>(value);
        }
        out += type;
        out += ' ' + std::to_string(key.size()) + ' ' + std::to_string(text.size()) + '\n';
        out += key;
        out += text;
        out += '\n';
    }
    return out;
}

std::optional<size_t> readLength(std::string_view& body, char stop)
{
    size_t length = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), length);
    if (ec != std::errc() || end == body.data() || end == body.data() + body.size() || *end != stop)
        return std::nullopt;
    body.remove_prefix(static_cast<size_t>(end - body.data()) + 1);
    return length;
}

template <typename Value>
bool decodeBody(std::string_view body, std::map<std::string, Value, std::less<>>& values)
{
    while (!body.empty()) {
        if (body.size() < 2 || body[1] != ' ') return false;
        const char type = body[0];
        body.remove_prefix(2);
        auto keyLength = readLength(body, ' ');
        if (!keyLength) return false;
        auto valueLength = readLength(body, '\n');
        // The value and its closing line feed must fit in what is left after the key.
        if (!valueLength || body.size() < *keyLength || *valueLength >= body.size() - *keyLength) return false;
        std::string key(body.substr(0, *keyLength));
        std::string_view text = body.substr(*keyLength, *valueLength);
        if (body[*keyLength + *valueLength] != '\n') return false;
        body.remove_prefix(*keyLength + *valueLength + 1);
        if (type == 's') {
            values[key] = std::string(text);
        } else if (type == 'b' && (text == "0" || text == "1")) {
            values[key] = text == "1";
        } else if (type == 'i') {
            int number = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
            values[key] = number;
        } else {
            return false;
        }
    }
    return true;
}

void traceChange(std::string_view key, const char* change)
{
    Trace::getInstance().write("encrypted-setting", {{"key", std::string(key)}, {"change", change}});
}

}  // namespace

EncryptedSettingsService& EncryptedSettingsService::getInstance()
{
    static EncryptedSettingsService* instance = new EncryptedSettingsService();
    return *instance;
}

EncryptedSettingsService::EncryptedSettingsService(std::string directory)
    : directory_(engine::withTrailingSlash(std::move(directory))), explicitDirectory_(!directory_.empty())
{
}

void EncryptedSettingsService::setDirectory(std::string directory)
{
    directory_ = engine::withTrailingSlash(std::move(directory));
    explicitDirectory_ = !directory_.empty();
    values_.clear();
    key_.clear();
    loaded_ = false;
    dirty_ = false;
}

std::string EncryptedSettingsService::directory()
{
    if (!explicitDirectory_ && directory_.empty()) directory_ = engine::FileUtils::getInstance().getWritablePath();
    return directory_;
}

std::string EncryptedSettingsService::filePath() { return directory() + std::string(kFileName); }
std::string EncryptedSettingsService::keyFilePath() { return directory() + std::string(kKeyFileName); }

bool EncryptedSettingsService::encrypts() { return !SettingsCipher::name().empty(); }

void EncryptedSettingsService::ensureLoaded()
{
    if (loaded_) return;
    loaded_ = true;
    load();
}

void EncryptedSettingsService::load()
{
    const std::string path = filePath();
    if (!exists(path)) return;

    auto bytes = readWhole(path);
    if (!bytes || !decode(*bytes, [this] { return loadKey(); })) {
        // Kept for whoever wants to look, out of the way of the next flush.
        std::rename(path.c_str(), (path + std::string(kSetAsideSuffix)).c_str());
    }
}

bool EncryptedSettingsService::decode(std::string_view data, const std::function<std::string()>& key)
{
    loaded_ = true;
    dirty_ = false;
    values_.clear();
    bool readable = false;
    const size_t lineEnd = data.find('\n');
    if (data.starts_with(kMagic) && lineEnd != std::string_view::npos) {
        std::string_view header = data.substr(0, lineEnd + 1);
        std::string_view cipher = header.substr(kMagic.size(), header.size() - kMagic.size() - 1);
        std::string_view rest = data.substr(lineEnd + 1);
        if (cipher == kPlain) {
            readable = decodeBody(rest, values_);
        } else if (!cipher.empty() && cipher == SettingsCipher::name()) {
            if (auto body = SettingsCipher::open(key(), header, rest)) readable = decodeBody(*body, values_);
        }
    }
    if (!readable) values_.clear();
    return readable;
}

std::string EncryptedSettingsService::loadKey()
{
    if (!key_.empty()) return key_;
    const std::string path = keyFilePath();
    auto key = readWhole(path);
    if (!key || key->size() != SettingsCipher::kKeySize) return {};
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
    key_ = std::move(*key);
    return key_;
}

std::string EncryptedSettingsService::keyForWriting()
{
    if (std::string key = loadKey(); !key.empty()) return key;
    // No usable key: whatever it sealed is already set aside, so a new one loses nothing.
    std::string fresh = SettingsCipher::randomKey();
    if (fresh.size() != SettingsCipher::kKeySize || !writePrivately(keyFilePath(), fresh)) return {};
    key_ = std::move(fresh);
    return key_;
}

const EncryptedSettingsService::Value* EncryptedSettingsService::find(std::string_view key)
{
    ensureLoaded();
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void EncryptedSettingsService::store(std::string_view key, Value value)
{
    ensureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (!(found->second == value)) {
        found->second = std::move(value);
        dirty_ = true;
    }
    traceChange(key, "set");
}

std::string EncryptedSettingsService::getString(std::string_view key, std::string_view defaultValue)
{
    const Value* value = find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                : std::string(defaultValue);
}

bool EncryptedSettingsService::getBool(std::string_view key, bool defaultValue)
{
    const Value* value = find(key);
    return value && std::holds_alternative<bool>(*value) ? std::get<bool>(*value) : defaultValue;
}

int EncryptedSettingsService::getInteger(std::string_view key, int defaultValue)
{
    const Value* value = find(key);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

void EncryptedSettingsService::setString(std::string_view key, std::string_view value)
{
    store(key, Value(std::string(value)));
}
void EncryptedSettingsService::setBool(std::string_view key, bool value) { store(key, Value(value)); }
void EncryptedSettingsService::setInteger(std::string_view key, int value) { store(key, Value(value)); }

void EncryptedSettingsService::remove(std::string_view key)
{
    ensureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
    traceChange(key, "remove");
}

bool EncryptedSettingsService::flush()
{
    ensureLoaded();
    if (!dirty_) return true;
    const std::string body = encodeBody(values_);
    std::string bytes(kMagic);
    if (encrypts()) {
        const std::string key = keyForWriting();
        if (key.empty()) return false;
        bytes += SettingsCipher::name();
        bytes += '\n';
        auto sealed = SettingsCipher::seal(key, bytes, body);
        if (!sealed) return false;
        bytes += *sealed;
    } else {
        bytes += kPlain;
        bytes += '\n';
        bytes += body;
    }
    if (!writePrivately(filePath(), bytes)) return false;
    dirty_ = false;
    return true;
}

}  // namespace dunedig
