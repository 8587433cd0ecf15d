#pragma once
// The stored settings: a small typed key-value store kept in one file,
// "UserDefault.xml", in the writable directory.
//
// Values set are readable at once and reach the disk on flush(). A flush
// replaces the file atomically, so a crash leaves the previous flush or this
// one, never a mix. A store file that cannot be read (garbage, truncated,
// empty, foreign root) is renamed to "UserDefault.xml.bad" and the store
// starts empty, so a damaged file costs the settings, never the game.
//
// Reading a key with the getter of another type gives the default, with one
// conversion: the float and double getters also read a stored int, float or
// double (converted as C++ converts). A key that was never set, or was
// deleted, gives the default.
//
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class UserDefault {
public:
    static constexpr std::string_view kFileName = "UserDefault.xml";
    /// Appended to the store file's name when an unreadable file is set aside.
    static constexpr std::string_view kSetAsideSuffix = ".bad";

    /// Called after each set with the key and the value as it is written to the file.
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueAsText)>;

    /// The process-wide store in FileUtils' writable directory; created on first
    /// use, never destroyed.
    static UserDefault& getInstance();

    /// A store in FileUtils' writable directory as it is when the store is first used.
    UserDefault() = default;
    /// A store in `directory` (which must exist before a flush can succeed).
    explicit UserDefault(std::string directory);

    /// Points the store at another directory; values not flushed are dropped
    /// and the file there is read on next use. "" means FileUtils' writable directory.
    void setDirectory(std::string directory);
    /// Full path of the store file.
    std::string filePath();

    bool getBoolForKey(std::string_view key, bool defaultValue = false);
    int getIntegerForKey(std::string_view key, int defaultValue = 0);
    float getFloatForKey(std::string_view key, float defaultValue = 0.f);
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0);
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {});

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setStringForKey(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    bool hasKey(std::string_view key);
    /// Forgets the key; the file loses it at the next flush.
    void deleteValueForKey(std::string_view key);

    /// Writes the store to its file when anything changed since the last
    /// successful flush. False when the file could not be written; the values
    /// stay in memory and a later flush tries again.
    bool flush();

    /// The bytes flush() writes for the current values.
    std::string encode();
    /// Replaces the values with those held by `bytes`, a store file's contents, as a first
    /// use reads the file (without setting anything aside). False, the store then empty,
    /// when they are not a store file.
    bool decode(std::string_view bytes);

    /// Replaces the observer of sets (an empty function removes it). The
    /// observer may read the store but must not set values.
    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

private:
    using Value = std::variant<bool, int, float, double, std::string>;

    void ensureLoaded();
    void load();
    const Value* find(std::string_view key);
    void store(std::string_view key, Value value);

    std::string directory_;  // ends with '/'; empty until resolved from FileUtils
    bool explicitDirectory_ = false;
    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::string, Value, std::less<>> values_;
    WriteObserver observer_;
};

}  // namespace engine
