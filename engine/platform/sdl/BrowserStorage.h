#pragma once
// The writable folder of a web page (the browser build only): a folder in memory that
// web/pre.js fills from the page's IndexedDB before main() and that is copied back there
// after every save, so that closing the tab loses nothing that was saved.

namespace engine {

/// From now on, every crash-safe write and every removal of a file is copied to the
/// page's IndexedDB (through the page's Module.dunedigKeepData()).
void keepWritableFolderInPage();

}  // namespace engine
