#pragma once
// The promotion layer's entry points: house adverts, pop-ups, banners and the
// configuration fetched for them. This game shows no advertising and fetches
// nothing, so every call does nothing; they exist so that the pages keep the
// moments at which a promotion layer would act.

namespace dunedig {

class Promotion {
public:
    /// Posted when the promotion layer has an answer for the parents' page; never
    /// posted in this build, observing it is harmless.
    static constexpr const char* kResponseNotification = "NOTIFY_PromotionResponse";

    /// At start-up, before the first page.
    static void loadConfiguration() {}
    /// When the game comes back to the foreground.
    static void reloadConfiguration() {}
    /// When a page is initialised.
    static void refreshBanner() {}
    /// When the main menu or the map enters the stage.
    static void showPopUp() {}
    /// Whether a page may add its house-advert button; always false here, so pages
    /// add none (and schedule no picture changes for it).
    static bool houseAdvertAllowed() { return false; }
};

}  // namespace dunedig
