#pragma once
// A callback the toolkit's objects fire at their owner: a target object and one
// of its member functions taking the sender as its only argument.
//
// Lifetime: the target is NOT retained. The target is normally the page (or
// the panel) that owns the object firing the selector, so it outlives it;
// retaining it would make a cycle page -> child -> page that never frees.
// Whoever keeps a selector to an object it does not own must clear it
// (reset()) before that object dies.

#include "engine/base/Ref.h"

#include <type_traits>

namespace dunedig {

/// Member callback of some Ref-derived class, called with the object that fired it.
using SelectorCallback = void (engine::Ref::*)(engine::Ref* sender);

struct Selector {
    /// Not retained; see the lifetime rule above.
    engine::Ref* target = nullptr;
    SelectorCallback callback = nullptr;

    Selector() = default;
    Selector(engine::Ref* target_, SelectorCallback callback_) : target(target_), callback(callback_) {}

    /// Builds a selector from a derived class's own member function.
    template <class T, class Base>
    static Selector of(T* target_, void (Base::*method)(engine::Ref*))
    {
        static_assert(std::is_base_of_v<engine::Ref, T>, "selector targets are Ref objects");
        static_assert(std::is_base_of_v<Base, T>, "the method belongs to the target's class");
        return Selector(static_cast<engine::Ref*>(target_), static_cast<SelectorCallback>(method));
    }

    /// True when both the target and the callback are present.
    bool isSet() const { return target != nullptr && callback != nullptr; }

    /// Calls the target with `sender`; does nothing when not set.
    // The sanitizer's vptr check tests the adjusted `this` against Ref itself, which misfires
    // when Ref is not the target's first base; the call is well defined (the target's dynamic
    // type has the member).
#if defined(__GNUC__)
    __attribute__((no_sanitize("vptr")))
#endif
    void operator()(engine::Ref* sender) const
    {
        if (isSet()) (target->*callback)(sender);
    }

    void reset() { target = nullptr; callback = nullptr; }

    friend bool operator==(const Selector& a, const Selector& b)
    {
        return a.target == b.target && a.callback == b.callback;
    }
};

}  // namespace dunedig

/// Turns `&Class::method` (a `void (engine::Ref* sender)` member of a Ref-derived
/// class) into a SelectorCallback: `Selector(this, DUNEDIG_SELECTOR(Page::onBack))`.
#define DUNEDIG_SELECTOR(method) (static_cast<::dunedig::SelectorCallback>(&method))
