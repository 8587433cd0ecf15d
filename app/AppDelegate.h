#pragma once
#include "engine/platform/Application.h"

namespace dunedig {

/// The application object the platform drives.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace dunedig
