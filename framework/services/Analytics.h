#pragma once
// Usage analytics of the promotion and services layer. This build sends nothing
// anywhere: every call goes to the run's trace and stops there.

#include <string>

namespace dunedig {

class Analytics {
public:
    /// An event, e.g. ("Error", "Map", "Read found file error").
    static void logEvent(const std::string& category, const std::string& action, const std::string& label);
    /// The name of the screen now showing, e.g. "Map Page".
    static void logScreen(const std::string& name);
};

}  // namespace dunedig
