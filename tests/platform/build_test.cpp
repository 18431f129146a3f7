/*
 * Checks when components wake: after a Build callback has filled its whole subtree, at first
 * activation for BuildHidden, and after the copy's setup for a Template. Reader copies its fields
 * into separate seen-values in Awake, so an assertion made later can tell whether a field was set
 * before or after it woke. Each test makes its own engine and ends with DestroyEverything.
 */
#include "platform/build.h"

#include <gtest/gtest.h>

#include "platform/template.h"
#include "probe.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// Reads its settings when created, as scene components do.
class Reader : public Component {
public:
    int setting = 0;
    Ref<ViewObject> sibling;
    // Starts at -1, not at setting's default of 0, so "never woke" and "woke too early" look
    // different in a failure.
    int seenSetting = -1;
    bool sawSibling = false;
    int awakeCount = 0;

protected:
    void Awake() override {
        ++awakeCount;
        seenSetting = setting;
        sawSibling = static_cast<bool>(sibling);
    }
};

TEST(Build, EveryWhenCreatedStepSeesTheWholeSubtree) {
    // Declared before the engine so that it is destroyed after it; the probe is given its address.
    Log log;
    auto engine = MakeTestEngine();
    Reader* reader = nullptr;
    ViewObject* root = Build(nullptr, "Screen", [&](ViewObject* r) {
        reader = r->AddComponent<Reader>();
        reader->setting = 7;  // set after AddComponent, before Awake
        ViewObject::Create("Child", r)->AddComponent<Probe>(&log, "child");
        // The sibling does not exist yet when Reader is added, so an Awake run from AddComponent
        // would find the reference empty.
        reader->sibling = ViewObject::Create("Later", r);
        EXPECT_TRUE(log.empty()) << "nothing wakes while the subtree is being built";
    });
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(reader->seenSetting, 7);
    EXPECT_TRUE(reader->sawSibling);
    EXPECT_EQ(log, (Log{"child:Awake", "child:OnEnable"}));
    engine->DestroyEverything();
}

TEST(Build, NestedBuildsWakeOnceAtTheOuterEndAndReturnTheBuildersResult) {
    auto engine = MakeTestEngine();
    // Build returns whatever its callback returns; this struct carries both readers out in one
    // value.
    struct Parts {
        Reader* outer;
        Reader* inner;
    };
    Parts parts = Build(nullptr, "Outer", [&](ViewObject* r) {
        Reader* inner = Build(r, "Inner", [](ViewObject* i) { return i->AddComponent<Reader>(); });
        EXPECT_EQ(inner->awakeCount, 0) << "the outer root is still inactive";
        Reader* outer = r->AddComponent<Reader>();
        outer->setting = 3;
        return Parts{outer, inner};
    });
    // The 3 is assigned after AddComponent, so seeing it proves the outer Awake waited for the
    // callback to end.
    EXPECT_EQ(parts.outer->seenSetting, 3);
    EXPECT_EQ(parts.inner->awakeCount, 1);
    EXPECT_EQ(parts.outer->viewObject()->FindChild("Inner"), parts.inner->viewObject());

    // Hidden: wakes on its first activation only.
    Reader* hidden = BuildHidden(nullptr, "Popup", [](ViewObject* r) { return r->AddComponent<Reader>(); });
    EXPECT_FALSE(hidden->viewObject()->activeSelf());
    EXPECT_EQ(hidden->awakeCount, 0);
    hidden->viewObject()->SetActive(true);
    EXPECT_EQ(hidden->awakeCount, 1);
    engine->DestroyEverything();
}

TEST(Template, CopiesGoUnderTheParentWithFieldsSetBeforeTheyWake) {
    auto engine = MakeTestEngine();
    ViewObject* list = ViewObject::Create("List");
    // The pointer returned by this callback decides what Instantiate hands back: the Reader of the
    // new copy, not its root.
    Template<Reader> model("Row", list, [](ViewObject* root) {
        auto* r = root->AddComponent<Reader>();
        r->setting = 1;
        ViewObject::Create("Label", root);
        return r;
    });
    Reader* a = model.Instantiate();
    Reader* b = model.Instantiate([](Reader& r) { r.setting = 42; });
    EXPECT_EQ(a->seenSetting, 1);
    EXPECT_EQ(b->seenSetting, 42) << "the copy's own setup runs before its Awake";
    // Only the two copies count as children; an example kept by the template is not among them.
    // The assert also guards GetChild(1).
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->GetChild(1), b->viewObject());
    EXPECT_EQ(b->viewObject()->name, "Row");
    EXPECT_NE(b->viewObject()->FindChild("Label"), nullptr);

    ViewObject* other = ViewObject::Create("Other");
    // A parent passed to the call takes the place of the template's own.
    EXPECT_EQ(model.Instantiate(other)->viewObject()->parent(), other);

    // A template of a plain object: the copy's root itself.
    Template<ViewObject> mark("Mark", other, [](ViewObject* root) { return root; });
    ViewObject* copy = mark.Instantiate([](ViewObject& o) { o.localPosition.x = 5; });
    EXPECT_EQ(copy->parent(), other);
    EXPECT_EQ(copy->localPosition.x, 5);

    // The example is built once and never wakes.
    ViewObject* example = model.MakeExample();
    EXPECT_EQ(model.MakeExample(), example);
    EXPECT_FALSE(example->activeSelf());
    EXPECT_EQ(example->GetComponent<Reader>()->awakeCount, 0);

    // An empty template, or one whose parent is gone, makes nothing.
    Console::SetEchoToStderr(false);
    EXPECT_EQ(Template<Reader>().Instantiate(), nullptr);
    list->Destroy();
    // Destroy takes effect at the end of a frame, so one must run before the parent is gone.
    engine->Frame();
    EXPECT_EQ(model.Instantiate(), nullptr);
    // The echo setting is static and would stay off for later tests.
    Console::SetEchoToStderr(true);
    engine->DestroyEverything();
}

}  // namespace
