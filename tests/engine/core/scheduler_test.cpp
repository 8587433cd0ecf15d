#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

namespace {

using engine::Scheduler;

struct Recorder {
    std::vector<std::string> calls;
    float now = 0.f;
    void step(Scheduler& s, float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            now += dt;
            s.update(dt);
        }
    }
};

TEST(Scheduler, IntervalTimerCarriesLeftoverTime)
{
    Scheduler s;
    Recorder r;
    int target = 0;
    std::vector<float> firedAt;
    s.schedule([&](float) { firedAt.push_back(r.now); }, &target, 0.5f, Scheduler::kRepeatForever, 0.f, false, "t");
    r.step(s, 0.35f, 3);  // 0.35, 0.70, 1.05
    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_FLOAT_EQ(firedAt[0], 0.70f);
    EXPECT_FLOAT_EQ(firedAt[1], 1.05f);

    firedAt.clear();
    r.step(s, 1.6f);  // 0.05 left + 1.6 = three more intervals in one long step
    EXPECT_EQ(firedAt.size(), 3u);
}

TEST(Scheduler, RepeatAndDelayCountRuns)
{
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expectedRuns;
    };
    const Case cases[] = {
        {0.f, 0, 1.0f, 120, 1},      // scheduleOnce after 1 s
        {0.25f, 2, 0.f, 120, 3},     // first + two repeats
        {0.25f, 2, 0.5f, 120, 3},    // delay then two more
        {0.f, 4, 0.f, 120, 5},       // every frame, five times
        {1.0f, Scheduler::kRepeatForever, 0.f, 120, 2},
    };
    for (const Case& c : cases) {
        Scheduler s;
        int target = 0;
        int runs = 0;
        s.schedule([&](float) { ++runs; }, &target, c.interval, c.repeat, c.delay, false, "k");
        for (int i = 0; i < c.frames; ++i) s.update(1.f / 60.f);
        EXPECT_EQ(runs, c.expectedRuns) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        EXPECT_EQ(s.isScheduled("k", &target), c.repeat == Scheduler::kRepeatForever);
        EXPECT_EQ(s.scheduledCount(), c.repeat == Scheduler::kRepeatForever ? 1u : 0u) << "finished timers count no more";
    }
}

TEST(Scheduler, ScheduledCountHoldsTimersAndUpdatesUntilTheyAreUnscheduled)
{
    Scheduler s;
    int a = 0, b = 0;
    s.schedule([](float) {}, &a, 1.f, Scheduler::kRepeatForever, 0.f, false, "one");
    s.schedule([](float) {}, &a, 1.f, Scheduler::kRepeatForever, 0.f, false, "one");  // the same timer again
    s.schedule([](float) {}, &b, 1.f, Scheduler::kRepeatForever, 0.f, true, "two");
    s.scheduleUpdate(&b, 0, false, [](float) {});
    EXPECT_EQ(s.scheduledCount(), 3u) << "paused ones count too";
    s.unschedule("one", &a);
    EXPECT_EQ(s.scheduledCount(), 2u);
    s.unscheduleAllForTarget(&b);
    EXPECT_EQ(s.scheduledCount(), 0u);
}

TEST(Scheduler, IntervalBelowTheRoundingToleranceStillEndsTheFrame)
{
    // An interval under the microsecond the scheduler forgives for rounding must not count as
    // always due: the frame would never end. The guard turns such a hang into a failure.
    Scheduler s;
    int target = 0;
    long runs = 0;
    s.schedule(
        [&](float) {
            if (++runs > 1'000'000) s.unschedule("tiny", &target);
        },
        &target, 1e-7f, Scheduler::kRepeatForever, 0.f, false, "tiny");
    s.update(1.f / 60.f);
    EXPECT_NEAR(runs, 166'667, 2);
    EXPECT_TRUE(s.isScheduled("tiny", &target));
}

TEST(Scheduler, OnceTimerFiresOnTheFrameThatReachesItsDelay)
{
    Scheduler s;
    int target = 0;
    int frame = 0, firedOnFrame = -1;
    s.schedule([&](float) { firedOnFrame = frame; }, &target, 0.f, 0, 0.1f, false, "once");
    for (frame = 1; frame <= 10; ++frame) s.update(0.025f);
    EXPECT_EQ(firedOnFrame, 4);
}

TEST(Scheduler, UpdatesRunByPriorityAndPausedTargetsWait)
{
    Scheduler s;
    int a = 0, b = 0, c = 0;
    std::string order;
    s.scheduleUpdate(&a, 5, false, [&](float) { order += "a"; });
    s.scheduleUpdate(&b, -1, false, [&](float) { order += "b"; });
    s.scheduleUpdate(&c, 5, false, [&](float) { order += "c"; });
    s.update(0.1f);
    EXPECT_EQ(order, "bac");

    order.clear();
    s.pauseTarget(&a);
    s.update(0.1f);
    EXPECT_EQ(order, "bc");
    s.resumeTarget(&a);
    s.unscheduleUpdate(&b);
    order.clear();
    s.update(0.1f);
    EXPECT_EQ(order, "ac");
}

TEST(Scheduler, CallbacksMayUnscheduleAndScheduleDuringAnUpdate)
{
    Scheduler s;
    int a = 0, b = 0;
    int runsA = 0, runsB = 0, runsLate = 0;
    s.schedule([&](float) { ++runsA; s.unscheduleAllForTarget(&b); s.unschedule("a", &a);
                            s.schedule([&](float) { ++runsLate; }, &a, 0.f, 0, 0.f, false, "late"); },
               &a, 0.f, Scheduler::kRepeatForever, 0.f, false, "a");
    s.schedule([&](float) { ++runsB; }, &b, 0.f, Scheduler::kRepeatForever, 0.f, false, "b");
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(runsB, 0);
    EXPECT_EQ(runsLate, 1);  // added during the first update, first ran in the second
}

}  // namespace
