#include "framework/services/TraceHooks.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/NumberText.h"
#include "engine/core/UserDefault.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/services/Trace.h"

namespace dunedig {
namespace {

std::string fileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void traceAudio(const engine::AudioEvent& event)
{
    Trace& trace = Trace::getInstance();
    if (!trace.isOpen()) return;
    if (event.kind == engine::AudioEvent::Kind::kPlay) {
        // Sounds started through the facade carry the name the page gave; others
        // (straight from the engine) only have a full path.
        const auto* request = VORLA_AudioEngine::sharedInstance()->requestInProgress();
        const bool music = request && request->music;
        trace.write(music ? "music" : "sound",
                    {{"file", request ? request->name : fileNameOf(event.path)}, {"id", event.id}, {"loop", event.loop}});
    } else if (event.kind == engine::AudioEvent::Kind::kStop) {
        trace.write("sound-stop", {{"id", event.id}});
    }
}

// The observer hears only the text written to the file; the store itself tells
// the type: a getter of the stored type ignores its default.
nlohmann::json typedValue(engine::UserDefault& store, const std::string& key, const std::string& text)
{
    if (store.getBoolForKey(key, false) == store.getBoolForKey(key, true)) return store.getBoolForKey(key);
    if (store.getIntegerForKey(key, 0) == store.getIntegerForKey(key, 1)) return store.getIntegerForKey(key);
    if (store.getStringForKey(key, "a") == store.getStringForKey(key, "b")) return text;
    // A float or double: the written text is the shortest exact form, so it reads
    // back as the number the page meant (0.2, not 0.200000003).
    std::optional<double> number = engine::parseDouble(text);
    if (number && std::isfinite(*number)) return *number;
    return text;  // nan and inf have no JSON number
}

void traceSetting(const std::string& key, const std::string& text)
{
    Trace& trace = Trace::getInstance();
    if (!trace.isOpen()) return;
    trace.write("setting", {{"key", key}, {"value", typedValue(engine::UserDefault::getInstance(), key, text)}});
}

}  // namespace

void installTraceHooks()
{
    engine::AudioEngine::instance().setObserver(traceAudio);
    engine::UserDefault::getInstance().setWriteObserver(traceSetting);
}

void uninstallTraceHooks()
{
    engine::AudioEngine::instance().setObserver({});
    engine::UserDefault::getInstance().setWriteObserver({});
}

}  // namespace dunedig
