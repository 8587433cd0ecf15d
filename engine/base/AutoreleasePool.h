#pragma once
#include <vector>

namespace engine {

class Ref;

/// Holds references handed over by Ref::autorelease until the next drain.
/// The director drains it once a frame, after drawing; tests drain it by hand.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    /// Releases every held reference. Objects autoreleased while draining are
    /// released in the same drain.
    void drain();
    /// True while `object` has a pending autorelease.
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
