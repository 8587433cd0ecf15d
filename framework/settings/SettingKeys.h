#pragma once
// Stored-settings keys shared by the toolkit and the pages. Spelled once here
// because a typo in a key is a setting that silently never changes.

namespace dunedig::settingkeys {

/// bool: sound effects are off (parents' switch).
inline constexpr const char* kSfxDisabled = "SFX_DISABLED";
/// bool: background music is off (parents' switch).
inline constexpr const char* kMusicDisabled = "MUSIC_DISABLED";
/// string: language code of spoken audio. The trailing blank is part of the key
/// as players' stored settings already have it.
inline constexpr const char* kAudioLanguage = "AUDIO_LANGUAGE ";

}  // namespace dunedig::settingkeys
