#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace {

struct Probe : engine::Ref {
    bool init(bool ok) { return ok; }
};

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained)
{
    long start = engine::Ref::liveCount();
    Probe* dropped = engine::createAutoreleased<Probe>(true);
    engine::RefPtr<Probe> kept = engine::createAutoreleased<Probe>(true);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), start + 2);

    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(engine::Ref::liveCount(), start + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    kept.reset();
    EXPECT_EQ(engine::Ref::liveCount(), start);
}

TEST(Ref, FailedInitLeavesNothingBehind)
{
    long start = engine::Ref::liveCount();
    EXPECT_EQ(engine::createAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), start);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

}  // namespace
