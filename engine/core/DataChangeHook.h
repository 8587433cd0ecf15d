#pragma once
// One callback told after each change the game makes to its files (a crash-safe write
// in place, a file removed), for a platform whose writable folder is only a copy of
// the real storage: the browser keeps it in memory and must copy it to the page's
// IndexedDB after each save, or a closed tab would lose it.

namespace engine {

using DataChangeHook = void (*)();

/// Sets the callback (null: none). Set it before the game writes; it is then called on
/// the writer's thread, after the change is complete on the file system.
void setDataChangeHook(DataChangeHook hook);

/// Calls the callback, if any. Called by the file writers of engine/core.
void notifyDataChanged();

}  // namespace engine
