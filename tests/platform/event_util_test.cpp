/*
 * Checks how long listeners stay attached to an event: those added with an owner go when the owner
 * is destroyed or removed by name of owner, while ownerless ones stay.
 */
#include "platform/event_util.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "test_support.h"

namespace {

TEST(EventUtil, OwnedActionsDieWithTheirOwner) {
    auto engine = MakeTestEngine();
    ViewObject* voice = ViewObject::Create("VoiceButton");
    ViewObject* score = ViewObject::Create("ScoreGroup");
    EventUtil::EventInt event;
    std::vector<std::string> calls;
    event.AddListener(voice, [&](int v) { calls.push_back("voice " + std::to_string(v)); });
    event.AddListener(score, [&](int v) { calls.push_back("score " + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("free " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"voice 1", "score 1", "free 1"}));

    // Destroyed at the end of the frame: called until then, never after.
    voice->Destroy();
    event.Invoke(2);
    engine->Frame();
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"voice 1", "score 1", "free 1", "voice 2", "score 2", "free 2",
                                               "score 3", "free 3"}));
    // Score and free are left: the dead owner's entry no longer counts, rather than merely being
    // skipped.
    EXPECT_EQ(event.Count(), 2u);

    event.RemoveListeners(score);
    calls.clear();
    event.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"free 4"}));

    // An owner destroyed by an earlier action of the same Invoke is skipped.
    EventUtil::EventVoid chain;
    int second = 0;
    ViewObject* a = ViewObject::Create("a");
    auto* b = ViewObject::Create("b");
    chain.AddListener(a, [&] { engine->DestroyEverything(); });
    chain.AddListener(b, [&] { ++second; });
    // Actions run in the order they were added, so a's destroys b before b's turn comes, and
    // second stays 0.
    chain.Invoke();
    EXPECT_EQ(second, 0);
}

}  // namespace
