#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<long> gLiveRefs{0};
}

Ref::Ref() { ++gLiveRefs; }

Ref::~Ref() { --gLiveRefs; }

void Ref::retain()
{
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release()
{
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

long Ref::liveCount() { return gLiveRefs.load(); }

}  // namespace engine
