#pragma once
// Connects the engine's sound and stored-settings events to the run's trace.

namespace dunedig {

/// Replaces the audio engine's observer and the stored settings' write observer
/// (engine::UserDefault::getInstance()) with ones that write trace lines:
/// {"type":"sound","file":..,"id":..,"loop":..} for every effect started,
/// {"type":"music","file":..,"id":..,"loop":..} for music started through
/// VORLA_AudioEngine, {"type":"sound-stop","id":..} for every sound stopped, and
/// {"type":"setting","key":..,"value":..} with the value as a JSON bool, number
/// or string. Lines are written only while the trace is open. Call again after
/// anything else replaced those observers.
void installTraceHooks();
/// Removes both observers.
void uninstallTraceHooks();

}  // namespace dunedig
