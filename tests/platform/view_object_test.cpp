/*
 * Drives the object and component lifecycle one frame at a time and checks it mainly through a
 * string log that Probe components append their callback names to. Most tests build a small
 * hierarchy on a test engine, change its activity, parents or lifetime, and compare the log with
 * an exact call order. The helper components act from inside their own callbacks, so the hierarchy
 * changes while the engine is still walking it. The engine has to exist before objects are
 * created, and destruction takes effect only when a frame runs or the scene is cleared.
 */
#include "platform/view_object.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "probe.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// Makes a child with a probe during its Update, once.
class Spawner : public Component {
public:
    explicit Spawner(Log* log) : log_(log) {}
    Log* log_;
    bool spawned = false;

protected:
    void Update() override {
        // Without this guard each frame would add another child, and the second frame's log would
        // hold a second s:Awake.
        if (spawned) return;
        spawned = true;
        // The child appears in the middle of the Update pass: AddComponent logs its Awake and
        // OnEnable at once, while its Start waits for the next frame.
        ViewObject::Create("spawned", viewObject())->AddComponent<Probe>(log_, "s");
    }
};

TEST(ViewObject, SceneObjectsAllAwakeBeforeAnyStart) {
    Log log;  // outlives the engine, whose teardown still logs
    auto engine = MakeTestEngine();
    auto a = ViewObject::Create("a");
    a->AddComponent<Probe>(&log, "a");
    ViewObject::Create("b", a)->AddComponent<Probe>(&log, "b");
    // AddComponent runs Awake and OnEnable itself, so four entries are there before any frame.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    engine->Frame();
    // Each phase goes over both objects before the next begins: both Starts, both Updates, then
    // both LateUpdates, with the parent first.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update", "b:Update",
                        "a:LateUpdate", "b:LateUpdate"}));
}

TEST(ViewObject, AnObjectCreatedDuringAFrameStartsBeforeItsFirstUpdate) {
    Log log;  // outlives the engine, whose teardown still logs
    auto engine = MakeTestEngine();
    ViewObject::Create("root")->AddComponent<Spawner>(&log);
    engine->Frame();
    EXPECT_EQ(log, (Log{"s:Awake", "s:OnEnable"}));
    engine->Frame();
    EXPECT_EQ(log, (Log{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:LateUpdate"}));
}

TEST(ViewObject, DeactivationPropagatesAndInactiveObjectsAwakeOnFirstActivation) {
    Log log;  // outlives the engine, whose teardown still logs
    auto engine = MakeTestEngine();
    auto parent = ViewObject::Create("parent");
    auto child = ViewObject::Create("child", parent);
    // The object must be inactive before the probe is added, or AddComponent would log c:Awake
    // immediately.
    child->SetActive(false);
    child->AddComponent<Probe>(&log, "c");
    EXPECT_TRUE(log.empty());
    engine->Frame();
    EXPECT_TRUE(log.empty());
    child->SetActive(true);
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    // activeSelf is the object's own flag and ignores the parent; activeInHierarchy also needs
    // every ancestor to be active.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log.back(), "c:OnDisable");
    engine->Frame();
    EXPECT_EQ(log.back(), "c:OnDisable");  // neither Start nor Update while inactive
    parent->SetActive(true);
    engine->Frame();
    // Awake is not repeated on the second activation. Start is still owed, because no frame ran
    // between the first activation and the parent's deactivation.
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST(ViewObject, DestroyIsDeferredAndRefsExpireAfterIt) {
    Log log;  // outlives the engine, whose teardown still logs
    auto engine = MakeTestEngine();
    auto parent = ViewObject::Create("parent");
    auto child = ViewObject::Create("child", parent);
    auto probe = child->AddComponent<Probe>(&log, "c");
    // The sibling shows the index shift: it is at 1 behind the child and moves to 0 once the child
    // is gone.
    ViewObject::Create("sibling", parent);
    Ref<ViewObject> ref(child);
    Ref<Probe> probeRef(probe);
    engine->Frame();
    log.clear();
    child->Destroy();
    EXPECT_TRUE(ref);
    EXPECT_EQ(parent->childCount(), 2);  // still at its index until the end of the frame
    engine->Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->name, "sibling");
    // The doomed object still gets its Update and LateUpdate in the frame after Destroy; OnDisable
    // and OnDestroy come after them.
    EXPECT_EQ(log, (Log{"c:Update", "c:LateUpdate", "c:OnDisable", "c:OnDestroy"}));
}

TEST(ViewObject, ParentingAndSiblingOrder) {
    auto engine = MakeTestEngine();
    auto a = ViewObject::Create("a");
    auto b = ViewObject::Create("b");
    auto c = ViewObject::Create("c", a);
    EXPECT_EQ(a->parent(), nullptr);
    c->SetParent(b);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(a->childCount(), 0);
    auto d = ViewObject::Create("d", b);
    // b's children were c, d in order of creation. Moving d to the front gives d, c, so c's index
    // becomes 1.
    d->SetAsFirstSibling();
    EXPECT_EQ(b->GetChild(0), d);
    EXPECT_EQ(c->GetSiblingIndex(), 1);
    // b is already c's parent, so accepting this would close a cycle; b stays at the root.
    b->SetParent(c);  // refused: own subtree
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Probe>(), nullptr);
}

TEST(ViewObject, ClearingTheSceneKeepsObjectsKeptAcrossLoads) {
    Log log;  // outlives the engine, whose teardown still logs
    auto engine = MakeTestEngine();
    auto kept = ViewObject::Create("kept");
    kept->AddComponent<Probe>(&log, "k");
    kept->DontDestroyOnLoad();
    // Held only through a Ref, which can be tested after the object dies, whereas a raw pointer
    // could not.
    Ref<ViewObject> gone(ViewObject::Create("gone"));
    engine->ClearScene();
    // No frame has run since ClearScene, so clearing destroys at once rather than at the end of a
    // frame.
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept->keptAcrossLoads());
    // The keep mark protects against ClearScene only; this call destroys the kept object too.
    engine->DestroyEverything();
    EXPECT_EQ(log.back(), "k:OnDestroy");
}

// While its object is destroyed, makes a child under it that runs a routine and has an Invoke.
class BuildsWhileDestroyed : public Component {
public:
    explicit BuildsWhileDestroyed(Log* log, bool onDisable) : log_(log), onDisable_(onDisable) {}
    Log* log_;
    bool onDisable_;

protected:
    void OnDisable() override {
        if (onDisable_) Build();
    }
    void OnDestroy() override {
        if (!onDisable_) Build();
    }

private:
    // The log pointer is a parameter, so it is copied into the coroutine frame and does not depend
    // on the component. The loop has no end, so the routine counts as live until something cancels
    // it.
    static Routine EveryFrame(Log* log) {
        for (;;) {
            co_await EndOfFrame{};
            log->push_back("late routine");
        }
    }
    void Build() {
        auto* probe = ViewObject::Create("late", viewObject())->AddComponent<Probe>(log_, "late");
        probe->StartRoutine(EveryFrame(log_));
        // A delay of zero makes the call due as early as possible, so a surviving child would log
        // it within the frames the test runs.
        probe->Invoke([this] { log_->push_back("late invoke"); }, 0);
    }
};

TEST(ViewObject, AChildMadeWhileItsParentIsDestroyedDiesWithIt) {
    for (bool onDisable : {true, false}) {
        SCOPED_TRACE(onDisable ? "made in OnDisable" : "made in OnDestroy");
        Log log;
        auto engine = MakeTestEngine();
        auto* o = ViewObject::Create("o");
        o->AddComponent<BuildsWhileDestroyed>(&log, onDisable);
        engine->Frame();
        // Counted after the builder has started. The final count of one less means the builder is
        // gone and the late Probe did not stay registered.
        const size_t before = engine->componentCount();
        o->Destroy();
        engine->Frame();
        // The first frame carries out the destruction; the further ones give a leftover child,
        // routine or timed call the chance to log.
        engine->Frame();
        engine->Frame();
        EXPECT_EQ(std::count(log.begin(), log.end(), "late:Update"), 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "late routine"), 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "late invoke"), 0);
        EXPECT_EQ(engine->routines().LiveCount(), 0u);
        EXPECT_EQ(engine->componentCount(), before - 1);
    }
}

// Shows its object again from OnDisable, the first time it is hidden.
class ReShows : public Component {
public:
    int disables = 0;

protected:
    void OnDisable() override {
        // The counter rises before the nested SetActive, which runs inside the outer
        // SetActive(false). Only the first hide is undone, so a later one goes through.
        if (++disables == 1) viewObject()->SetActive(true);
    }
};

TEST(ViewObject, ShowingAgainFromOnDisableLeavesEveryComponentEnabled) {
    Log log;
    auto engine = MakeTestEngine();
    auto* o = ViewObject::Create("o");
    o->AddComponent<ReShows>();
    // One probe shares the object with ReShows and the other sits on a child, so both the
    // component level and the child level are checked.
    auto* second = o->AddComponent<Probe>(&log, "second");
    auto* child = ViewObject::Create("child", o)->AddComponent<Probe>(&log, "child");
    engine->Frame();
    log.clear();
    o->SetActive(false);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_TRUE(second->isActiveAndEnabled());
    EXPECT_TRUE(child->isActiveAndEnabled());
    // Whatever either saw, each ends enabled: its last call is not an OnDisable.
    for (std::string tag : {"second:", "child:"}) {
        // Stays empty when a component logged nothing since the clear, which also passes: it never
        // saw the object hidden.
        std::string last;
        for (auto& s : log)
            if (s.rfind(tag, 0) == 0) last = s;
        EXPECT_NE(last, tag + "OnDisable");
    }
    engine->Frame();
    // Exactly one Update: the component was neither dropped from the update pass nor entered in it
    // twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "second:Update"), 1);
}

// Goes back to the scene root when hidden, as a pooled item returns to its pool.
class LeavesWhenHidden : public Component {
protected:
    void OnDisable() override { viewObject()->SetParent(nullptr); }
};

TEST(ViewObject, AChildLeavingItsParentWhileItIsHiddenDoesNotKeepASiblingShown) {
    Log log;
    auto engine = MakeTestEngine();
    auto* parent = ViewObject::Create("parent");
    // Created before the sibling, so it holds index 0. When it leaves, the sibling slides from 1
    // to 0, and a walk by plain index would step over it.
    auto* leaving = ViewObject::Create("leaving", parent);
    leaving->AddComponent<LeavesWhenHidden>();
    auto* sibling = ViewObject::Create("sibling", parent);
    auto* probe = sibling->AddComponent<Probe>(&log, "sibling");
    engine->Frame();
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(leaving->parent(), nullptr);
    EXPECT_FALSE(sibling->activeInHierarchy());
    EXPECT_FALSE(probe->isActiveAndEnabled());
    // The leaving object has no Probe, so the sibling's single OnDisable is the whole log.
    EXPECT_EQ(log, (Log{"sibling:OnDisable"}));
}

TEST(ViewObject, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Log log;
    auto engine = MakeTestEngine();
    auto* probe = ViewObject::Create("o")->AddComponent<Probe>(&log, "p");
    // Awake has already run in AddComponent, but Start has not. Two frames while disabled must
    // leave Start pending rather than skip it for good.
    probe->SetEnabled(false);
    engine->Frame();
    engine->Frame();
    log.clear();
    probe->SetEnabled(true);
    engine->Frame();
    EXPECT_EQ(log, (Log{"p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

// Hands its children back to a pool as it is hidden or destroyed.
class ReturnsChildren : public Component {
public:
    explicit ReturnsChildren(ViewObject* pool) : pool_(pool) {}

protected:
    // Each SetParent takes child 0 out of the list, so the next child becomes child 0 and the loop
    // ends at a count of zero. The pool must not be this object, as the count would then never
    // fall.
    void OnDisable() override {
        while (viewObject()->childCount() > 0) viewObject()->GetChild(0)->SetParent(pool_);
    }

private:
    ViewObject* pool_;
};

TEST(ViewObject, AChildHandedToAPoolWhileItsParentIsDestroyedLivesOnWhole) {
    Log log;
    auto engine = MakeTestEngine();
    auto* pool = ViewObject::Create("pool");
    auto* parent = ViewObject::Create("parent");
    parent->AddComponent<ReturnsChildren>(pool);
    // A Ref lets the test ask whether the item survived its former parent.
    Ref<ViewObject> item = ViewObject::Create("item", parent);
    item->AddComponent<Probe>(&log, "item");
    engine->Frame();
    log.clear();
    parent->Destroy();
    engine->Frame();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->parent(), pool);
    ASSERT_NE(item->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(item->GetComponent<Probe>()->isActiveAndEnabled());
    EXPECT_EQ(std::count(log.begin(), log.end(), "item:OnDestroy"), 0);
    // One frame ran since the clear, so one Update means the move neither lost the item's turn nor
    // gave it two.
    EXPECT_EQ(std::count(log.begin(), log.end(), "item:Update"), 1);
}

}  // namespace
