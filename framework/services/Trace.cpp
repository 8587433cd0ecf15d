#include "framework/services/Trace.h"

#include <cstdio>

#include "engine/core/Clock.h"

namespace dunedig {

struct Trace::File {
    std::FILE* handle = nullptr;
};

Trace& Trace::getInstance()
{
    static Trace trace;
    return trace;
}

bool Trace::open(const std::string& path)
{
    close();
    std::FILE* handle = std::fopen(path.c_str(), "w");
    if (!handle) return false;
    file_ = new File{handle};
    return true;
}

void Trace::close()
{
    if (!file_) return;
    std::fclose(file_->handle);
    delete file_;
    file_ = nullptr;
}

bool Trace::isOpen() const { return file_ != nullptr; }

void Trace::write(const std::string& type, nlohmann::json fields)
{
    if (!file_) return;
    // Rounded to the microsecond so lines read as the times a script was written in.
    double t = static_cast<double>(static_cast<long long>(engine::Clock::instance().gameTime() * 1e6 + 0.5)) / 1e6;
    nlohmann::ordered_json line;
    line["t"] = t;
    line["type"] = type;
    for (auto& [key, value] : fields.items()) line[key] = value;
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), file_->handle);
    std::fflush(file_->handle);
}

}  // namespace dunedig
