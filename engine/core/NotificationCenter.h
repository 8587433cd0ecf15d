#pragma once
// Named notifications on the main thread.
//
// Observers are keyed by (target, name). Posting calls every observer of the
// name that was registered when the post began, in order of registration,
// except those removed during the post (also by an earlier observer of the
// same post, or by themselves).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void(void* payload)>;

    static NotificationCenter& getInstance();

    /// Registers `callback` for `name` on behalf of `target` (not retained).
    /// A second registration of the same (target, name) is ignored.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    /// Removes every observer of `target`; returns how many there were.
    std::size_t removeAllObservers(const void* target);
    void postNotification(const std::string& name, void* payload = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;
    /// Forgets every observer (tests start from an empty centre).
    void clear();

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
