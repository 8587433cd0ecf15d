#include "framework/services/Analytics.h"

#include "framework/services/Trace.h"

namespace dunedig {

void Analytics::logEvent(const std::string& category, const std::string& action, const std::string& label)
{
    Trace::getInstance().write("analytics", {{"category", category}, {"action", action}, {"label", label}});
}

void Analytics::logScreen(const std::string& name) { Trace::getInstance().write("screen", {{"name", name}}); }

}  // namespace dunedig
