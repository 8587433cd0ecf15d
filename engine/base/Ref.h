#pragma once
// Intrusive reference counting for everything the scene graph owns.
//
// A new Ref starts with a count of one, owned by whoever called `new`.
// Factories hand that reference to the autorelease pool, which drops it at
// the end of the frame; an owner that wants to keep the object retains it
// (adding a node as a child does so).

#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object deletes itself when the count reaches zero.
    void release();
    /// Hands the caller's reference to the autorelease pool, released at its next drain.
    Ref* autorelease();
    /// Current number of references (pending autoreleases included).
    unsigned getReferenceCount() const { return referenceCount_; }

    /// Number of Ref objects alive in the process; used to check that a page leaves nothing behind.
    static long liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned referenceCount_ = 1;
};

/// Runs the usual two-step construction: `new T`, then `init(args...)`.
/// Returns an autoreleased object, or null (and nothing left behind) when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
