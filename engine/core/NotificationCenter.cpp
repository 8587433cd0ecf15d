#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance()
{
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback)
{
    if (!callback || hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    for (auto& observer : observers_) {
        if (observer->target == target && observer->name == name) observer->removed = true;
    }
    std::erase_if(observers_, [](const auto& o) { return o->removed; });
}

std::size_t NotificationCenter::removeAllObservers(const void* target)
{
    std::size_t count = 0;
    for (auto& observer : observers_) {
        if (observer->target == target) {
            observer->removed = true;
            ++count;
        }
    }
    std::erase_if(observers_, [](const auto& o) { return o->removed; });
    return count;
}

void NotificationCenter::postNotification(const std::string& name, void* payload)
{
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : observers_) {
        if (observer->name == name) snapshot.push_back(observer);
    }
    for (const auto& observer : snapshot) {
        if (!observer->removed) {
            Callback callback = observer->callback;  // may remove itself while running
            callback(payload);
        }
    }
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const
{
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name && !o->removed; });
}

void NotificationCenter::clear()
{
    for (auto& observer : observers_) observer->removed = true;
    observers_.clear();
}

}  // namespace engine
