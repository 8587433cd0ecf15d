#pragma once
// The run's trace: one JSON object a line, each with the game time "t" in seconds
// and a "type", e.g. {"t":1.01,"type":"page","name":"MapPageLayer"}.
// Tests and checks read it; nothing is written unless a file was opened (--trace).

#include <string>

#include <nlohmann/json.hpp>

namespace dunedig {

class Trace {
public:
    static Trace& getInstance();

    /// Starts writing to `path` (truncating it); false when it cannot be opened.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;

    /// Writes `fields` with "t" (game time) and "type" added in front, and flushes the line.
    void write(const std::string& type, nlohmann::json fields = nlohmann::json::object());

private:
    Trace() = default;
    struct File;
    File* file_ = nullptr;
};

}  // namespace dunedig
