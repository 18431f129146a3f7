/*
 * Checks how coroutine routines run inside the engine's frame: where each kind of wait resumes,
 * how parents wait for children, and what stopping does to routines that are waiting or running.
 * Most tests start a routine on the host probe, run frames by hand and compare the shared log with
 * the expected order. Time moves by a fixed 0.1 a frame, so due frames can be worked out exactly.
 * The later tests stop routines from inside their own bodies, conditions or callbacks, where the
 * engine must not free a coroutine frame that is still in use.
 */
#include "platform/routine.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/view_object.h"
#include "probe.h"
#include "test_support.h"

namespace {

struct RoutineTest : ::testing::Test {
    void SetUp() override { Console::SetEchoToStderr(false); }
    void TearDown() override { Console::SetEchoToStderr(true); }
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    // Members are built in this order and destroyed in reverse: the engine must exist before
    // ViewObject::Create is called for the host, and it goes before the log does.
    std::unique_ptr<Engine> engine = MakeTestEngine(0.1);
    ViewObject* object = ViewObject::Create("host");
    Probe* host = object->AddComponent<Probe>(&log, "host");

    void FrameMarked() {
        // frameCount still holds the last finished frame here, so adding 1 names the frame about
        // to run.
        log.push_back("frame" + std::to_string(Time::frameCount() + 1));
        engine->Frame();
    }
};

// Routines take the log by reference, and the coroutine frame keeps only that reference, so the
// log must outlive the routine.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("r:first");
    co_await NextFrame{};
    log.push_back("r:afterNextFrame");
    co_await EndOfFrame{};
    log.push_back("r:afterEndOfFrame");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsFollowTheFrameOrder) {
    engine->Frame();  // host starts
    // Drops the host's own start-up lines, so that the comparisons below hold only what the
    // routine and the later frames add.
    log.clear();
    host->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"r:first"}));
    log.clear();
    engine->hooks.render = [&] { log.push_back("render"); };
    FrameMarked();
    FrameMarked();
    // NextFrame resumes between Update and LateUpdate of the following frame, EndOfFrame after the
    // render hook. The second frame has no routine lines because the routine has ended.
    std::vector<std::string> expected{
        "frame2", "host:Update", "r:afterNextFrame", "host:LateUpdate", "render", "r:afterEndOfFrame",
        "frame3", "host:Update", "host:LateUpdate",  "render"};
    EXPECT_EQ(log, expected);
}

Routine WaitThenNote(std::vector<std::string>& log, float seconds, std::string tag) {
    co_await WaitSeconds{seconds};
    log.push_back(tag + "@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, SecondsFollowTheFixedClockAndZeroWaitsOneFrame) {
    engine->Frame();  // frame 1, time 0.1
    log.clear();
    host->StartRoutine(WaitThenNote(log, 0.35f, "a"));  // due at 0.45: frame 5 (time 0.5)
    host->StartRoutine(WaitThenNote(log, 0.0f, "b"));
    for (int i = 0; i < 6; ++i) engine->Frame();
    std::erase_if(log, [](auto& s) { return s.rfind("host:", 0) == 0; });
    // "a" is not due at frame 4, time 0.4, and resumes in frame 5. "b" has nothing to wait for but
    // still resumes in frame 2 and not inside StartRoutine.
    EXPECT_EQ(log, (std::vector<std::string>{"b@2", "a@5"}));
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child:start");
    co_await NextFrame{};
    co_await NextFrame{};
    log.push_back("child:end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent:start");
    co_await Child(log);
    log.push_back("parent:after@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenItEnds) {
    engine->Frame();
    log.clear();
    host->StartRoutine(Parent(log));
    for (int i = 0; i < 4; ++i) engine->Frame();
    std::erase_if(log, [](auto& s) { return s.rfind("host:", 0) == 0; });
    // The child starts within the parent's first step. It was started after frame 1, so its two
    // waits end in frames 2 and 3, and the parent goes on in that same frame 3 without losing
    // another.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start", "child:end", "parent:after@3"}));
}

// Has no end of its own, so only a stop from outside can finish it.
Routine Forever(std::vector<std::string>& log, std::string tag) {
    for (;;) {
        log.push_back(tag);
        co_await NextFrame{};
    }
}

Routine AwaitHandle(std::vector<std::string>& log, RoutineHandle other) {
    co_await other;
    log.push_back("waiter:resumed@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, AWaiterOfAStoppedRoutineGoesOnAtTheNextFrame) {
    engine->Frame();
    auto* otherObject = ViewObject::Create("other");
    auto* other = otherObject->AddComponent<Probe>(&log, "o");
    auto target = other->StartRoutine(Forever(log, "loop"));
    host->StartRoutine(AwaitHandle(log, target));
    engine->Frame();  // 2
    log.clear();
    // Stopping doesn't resume the waiter on the spot: the log stays empty until the next frame.
    // The waiter belongs to another component, so it is not stopped along with its target.
    other->StopRoutine(target);
    EXPECT_FALSE(target.IsRunning());
    EXPECT_TRUE(log.empty());
    engine->Frame();  // 3
    std::erase_if(
        log, [](auto& s) { return s.find(":Update") != std::string::npos || s.find(":Late") != std::string::npos; });
    EXPECT_EQ(log, (std::vector<std::string>{"waiter:resumed@3"}));
}

// A coroutine can't be cut off in the middle of a step, so after StopAllRoutines the body runs on
// to its next co_await and is not resumed from there.
Routine StopsItself(Component* host, std::vector<std::string>& log) {
    log.push_back("before");
    host->StopAllRoutines();
    log.push_back("runs on until the next wait");
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsToItsNextWaitOnly) {
    auto h = host->StartRoutine(StopsItself(host, log));
    engine->Frame();
    engine->Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "runs on until the next wait"), 1);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
    auto a = host->StartRoutine(Forever(log, "a"));
    object->SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    // An inactive host refuses the routine: the handle is false and not even the first step runs,
    // as the missing log line shows.
    auto refused = host->StartRoutine(Forever(log, "refused"));
    EXPECT_FALSE(refused);
    EXPECT_EQ(std::count(log.begin(), log.end(), "refused"), 0);

    object->SetActive(true);
    auto b = host->StartRoutine(Forever(log, "b"));
    object->Destroy();
    EXPECT_TRUE(b.IsRunning());  // destroy is deferred to the end of the frame
    engine->Frame();
    EXPECT_FALSE(b.IsRunning());
    // Nothing of either routine may be left in the scheduler once the host is gone.
    EXPECT_EQ(engine->routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, InvokeFiresOnceAfterItsDelayAndCancelStopsIt) {
    int fired = 0, cancelled = 0;
    host->Invoke([&] { ++fired; }, 0.25f);  // due at 0.25: frame 3 (time 0.3)
    host->Invoke(
        "named", [&] { ++cancelled; }, 0.1f);
    EXPECT_TRUE(host->IsInvoking("named"));
    host->CancelInvoke("named");
    EXPECT_FALSE(host->IsInvoking("named"));
    engine->Frame();
    engine->Frame();
    // After two frames the time is 0.2, still short of 0.25.
    EXPECT_EQ(fired, 0);
    engine->Frame();
    EXPECT_EQ(fired, 1);
    for (int i = 0; i < 5; ++i) engine->Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);

    host->Invoke([&] { ++fired; }, 0.1f);
    // Without a name, CancelInvoke also drops calls that were scheduled without one. Two frames
    // take the clock past the delay of 0.1, so a surviving call would have fired.
    host->CancelInvoke();
    engine->Frame();
    engine->Frame();
    EXPECT_EQ(fired, 1);
}

Routine UntilFlag(bool& flag, std::vector<std::string>& log) {
    // The condition refers to the caller's flag and does not copy it, so it sees the change that
    // the test makes between frames 2 and 3.
    co_await WaitUntil{[&] { return flag; }};
    log.push_back("flag@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, WaitUntilPollsOncePerFrame) {
    bool flag = false;
    host->StartRoutine(UntilFlag(flag, log));
    engine->Frame();
    engine->Frame();
    flag = true;
    engine->Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "flag@3"), 1);
}

// A frame later, the child stops every routine of the host, then reads a text that lives in its
// parent's frame.
Routine ReadsParentText(Component* host, const std::string& text, std::vector<std::string>& log) {
    co_await NextFrame{};
    // The parent is stopped here while its child is still running. The text on the next line
    // belongs to the parent's coroutine frame, so that frame must stay alive until the child
    // reaches its next wait.
    host->StopAllRoutines();
    log.push_back("child read " + text);
    co_await NextFrame{};
    log.push_back("never");
}

Routine OwnsText(Component* host, std::vector<std::string>& log) {
    // A string on the heap makes an early release of this frame a read of freed memory, which a
    // memory checker can report.
    std::string text = "a text long enough to live on the heap, not inside the string";
    co_await ReadsParentText(host, text, log);
    log.push_back("never");
}

// Puts one more parent above OwnsText, so that a stop has to take down a chain of three routines.
Routine NestsTwice(Component* host, std::vector<std::string>& log) {
    co_await OwnsText(host, log);
    log.push_back("never");
}

TEST_F(RoutineTest, StoppingEverythingFromInsideANestedChildKeepsTheParentsFramesUntilTheChildWaits) {
    engine->Frame();
    host->StartRoutine(OwnsText(host, log));
    host->StartRoutine(NestsTwice(host, log));
    engine->Frame();  // the first child stops everything, the second is stopped before it runs
    engine->Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    // Only the first chain gets to read the text; the second was stopped before its child resumed.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.rfind("child read a", 0) == 0; }), 1);
    EXPECT_EQ(engine->routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, AnInvokeCancelledByAnotherDueInTheSameFrameDoesNotRun) {
    auto* otherObject = ViewObject::Create("other");
    auto* other = otherObject->AddComponent<Probe>(&log, "o");
    int firedSelf = 0, firedOther = 0, firedNamed = 0, firedKept = 0;
    // All five calls are due in frame 1, and the cancelling one is scheduled first. The calls it
    // cancels, one by name and one on another component, are thus already due in the frame being
    // worked through and must still be left out, while "kept" and the last one run once each.
    host->Invoke(
        [&] {
            host->CancelInvoke("named");
            other->CancelInvoke();
        },
        0.1f);
    host->Invoke(
        "named", [&] { ++firedNamed; }, 0.1f);
    host->Invoke(
        "kept", [&] { ++firedKept; }, 0.1f);
    other->Invoke([&] { ++firedOther; }, 0.1f);
    host->Invoke([&] { ++firedSelf; }, 0.1f);
    engine->Frame();
    engine->Frame();
    EXPECT_EQ(firedNamed, 0);
    EXPECT_EQ(firedOther, 0);
    EXPECT_EQ(firedKept, 1);
    EXPECT_EQ(firedSelf, 1);
}

Routine UntilStopsItsHost(Component* host, std::vector<std::string>& log) {
    std::string note = "a note long enough to live on the heap, not inside the string";
    // The condition owns its copy of the note and reads it after stopping its own routine. The
    // stop must therefore not destroy the condition while it runs, or the copy would be read after
    // being freed.
    WaitUntil wait{[host, &log, copy = note] {
        host->StopAllRoutines();
        log.push_back(copy);
        return true;
    }};
    co_await std::move(wait);
    log.push_back("never");
}

TEST_F(RoutineTest, AConditionThatStopsItsOwnRoutineEndsItWithoutResuming) {
    engine->Frame();
    auto h = host->StartRoutine(UntilStopsItsHost(host, log));
    engine->Frame();
    engine->Frame();
    // The condition returned true, yet the routine isn't resumed: the stop takes precedence over
    // the met condition.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_EQ(engine->routines().LiveCount(), 0u);
}

Routine OneFrame() { co_await NextFrame{}; }

// Awaits a fresh child in each round, so a parent that kept its ended children would grow for as
// long as it runs.
Routine AwaitsAChildEveryFrame(int& rounds) {
    for (;;) {
        co_await OneFrame();
        ++rounds;
    }
}

TEST_F(RoutineTest, ALongLoopOverChildrenKeepsNoRecordOfTheEndedOnes) {
    int rounds = 0;
    auto h = host->StartRoutine(AwaitsAChildEveryFrame(rounds));
    for (int i = 0; i < 200; ++i) engine->Frame();
    // Shows that the loop really went round many times; the bound of 100 in 200 frames leaves room
    // for rounds that take two frames.
    EXPECT_GE(rounds, 100);
    // At most the child now being awaited may be listed; ended ones have to be taken out.
    EXPECT_LE(h.State()->children.size(), 1u);
    host->StopAllRoutines();
    EXPECT_EQ(engine->routines().LiveCount(), 0u);
}

}  // namespace
