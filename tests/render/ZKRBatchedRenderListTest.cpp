/*
 * Checks in which order the batched render list puts its entries and what it then draws, using
 * real effects over fake device effects. Effects and geometry write into one shared log, so the
 * order of its lines shows which pass each draw fell in. The fixture adds named geometry, then
 * either sorts and reads the names back or renders and reads the log. Further tests put in a mode
 * manager that replaces each material, and a bookmark list whose layers are sorted apart from each
 * other.
 */
#include "render/ZKRBatchedRenderList.h"

#include "core/file/ZKUMemSeeker.h"
#include "core/math/IZKCallback.h"
#include "core/math/ZKUTransform.h"
#include "material/FakeMaterial.h"
#include "material/FakeRALEffect.h"
#include "render/StartedRendererTest.h"
#include "render/ZKRBookmarkSortBatchedRenderList.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/material/IZKRMaterialModeManager.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "support/MemoryManagerUse.h"
#include "support/NullResourceManager.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Every draw's geometry logs itself here.
Log* gDraws = nullptr;

// A real effect over a device effect with the given passes and sort flag; a failed one could not
// read its file.
class LoggingEffect
{
public:
    // Each construction replaces the effect held by the device, so init has to run before the next
    // LoggingEffect is built; doing it all in the constructor keeps several effects in one test
    // apart. The file is empty, and the outcome is set through initResult instead.
    LoggingEffect(FakeRALDevice& device, Log& log, unsigned int passes, bool alphaSort = false,
                  bool failed = false)
        : mEffect(new ZKREffect(ZKUResourceName(u"effects/logging.xml")))
    {
        auto* ral = new FakeRALEffect(log);
        ral->passes = passes;
        ral->flags["AlphaSort"] = alphaSort;
        ral->initResult = !failed;
        device.effect = ral;
        ZKUMemSeeker file(nullptr, 0);
        mEffect->init(device, file, eFXQuality{2}, NullResourceManager());
    }
    ZKREffect* get() const { return mEffect.get(); }

private:
    ZKURefCountedPtr<ZKREffect> mEffect;
};

// Named geometry; a merging one takes every geometry offered into its draw.
class NamedGeometry : public ZKRGeometryData
{
public:
    explicit NamedGeometry(std::string name, bool skinned = false, bool merges = false)
        : name(std::move(name)), mSkinned(skinned), mMerges(merges)
    {
    }
    // Writes through the global because submit is handed nothing but the device. gDraws must point
    // to a live log by then, which the fixture's constructor sees to.
    void submit(IRALDevice&) const override { gDraws->push_back("draw " + name); }
    bool isSkinned() const override { return mSkinned; }
    // Gives the same answer for whatever is offered and stores nothing, so a merged geometry shows
    // only by its own draw line being absent.
    bool addBatch(ZKRGeometryData const&) const override { return mMerges; }

    std::string name;

private:
    bool mSkinned;
    bool mMerges;
};

// Gives the list fixed sort keys: the alpha flag comes back as the wish to be sorted by distance.
// The effect is not owned and may be null, which leaves an entry that draws nothing of its own.
class ListMaterial : public FakeMaterial
{
public:
    ListMaterial(ZKREffect* effect, float priority = 0.0f, bool alpha = false)
        : mEffect(effect), mPriority(priority), mAlpha(alpha)
    {
    }
    ZKREffect* getEffect() const override { return mEffect; }
    bool getSortByDistance() const override { return mAlpha; }
    float getSortPriority() const override { return mPriority; }

private:
    ZKREffect* mEffect;
    float mPriority;
    bool mAlpha;
};

// Each test gets a new fixture, so gDraws is pointed at the current test's log every time and not
// left on one that is gone.
class ZKRBatchedRenderListTest : public StartedRendererTest
{
protected:
    ZKRBatchedRenderListTest()
    {
        start();
        gDraws = &mLog;
    }

    // The sort distance comes from the position and the camera. The tests below rely on it being
    // squared and on z counting as height only, not as part of the distance.
    void add(NamedGeometry& geometry, IZKRMaterial* material, ZKUVector3 const& at = {})
    {
        mList.add(&geometry, material, &mWorld, mCamera, at, nullptr, nullptr);
    }
    Log order()
    {
        mList.sort();
        Log names;
        for (std::size_t i = 0; i < mList.size(); ++i)
        {
            // The cast holds because the tests add nothing but NamedGeometry to the list.
            names.push_back(static_cast<NamedGeometry*>(mList[i].geometry)->name);
        }
        return names;
    }
    // Clears the log first, so lines left by an effect's set-up or an earlier render do not count.
    // Sorting beforehand is not needed, as some tests call this straight after adding.
    Log drawn()
    {
        mLog.clear();
        mList.render(*mpDevice);
        return passesAndDraws();
    }
    // What the passes and draws were, without the effects' other steps.
    Log passesAndDraws() const
    {
        // Filters a copy and leaves mLog whole, so a test can still look at the full log
        // afterwards.
        Log kept;
        for (std::string const& line : mLog)
        {
            if (line.starts_with("pass ") || line.starts_with("draw "))
            {
                kept.push_back(line);
            }
        }
        return kept;
    }

    Log mLog;
    // Never in a mode: every material draws as itself.
    ZKRMaterialModeManager mModes;
    // Takes mModes in its constructor and therefore has to be declared after it; mIds comes from
    // the base class and already exists.
    ZKRBatchedRenderList mList{mIds, mModes};
    ZKRPerspectiveCamera mCamera;
    ZKUTransform mWorld;
};

// Two entries at nearly the same distance are ordered by height, but beyond the tolerance distance
// alone decides.
TEST_F(ZKRBatchedRenderListTest, AlphaEntriesGoFarthestFirstWithNearTiesByHeight)
{
    struct Case
    {
        float apart;
        char const* first;
    };
    // The high entry is at squared distance 1 and the far one at 1.002 or 1.003. The first gap is
    // within the tolerance of 0.0025, so height 5 beats height 1; the second is beyond it, so the
    // farther entry goes first.
    for (Case const& c : {Case{0.002f, "high"}, Case{0.003f, "far"}})
    {
        mList.reset();
        NamedGeometry far("far"), high("high");
        add(high, nullptr, ZKUVector3(1, 0, 5));
        add(far, nullptr, ZKUVector3(std::sqrt(1 + c.apart), 0, 1));
        EXPECT_EQ(order().front(), c.first) << c.apart;
    }
}

// Whether no alpha entry in [first, last) follows one nearer than it by more than the tolerance.
::testing::AssertionResult farToNear(ZKRBatchedRenderList const& list, std::size_t first, std::size_t last)
{
    // In squared distance, like the entries' own values: an entry at 1.002 may follow one at
    // 1.000, but one at 1.003 may not.
    constexpr float kTolerance = 0.0025f;
    for (std::size_t i = first; i < last; ++i)
    {
        // Compares each entry with all later ones and not just its neighbour, since small steps
        // within the tolerance could add up to a large one unnoticed.
        for (std::size_t j = i + 1; j < last; ++j)
        {
            if (list[j].distance > list[i].distance + kTolerance)
            {
                return ::testing::AssertionFailure()
                       << "entry " << j << " at " << list[j].distance << " follows the nearer entry " << i
                       << " at " << list[i].distance;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Sorts the same entries twice, once as a single list and once split into layers, and asks for the
// far-to-near rule over the whole list and within each layer.
TEST_F(ZKRBatchedRenderListTest, DenseBandsOfAlphaEntriesStillGoFarToNear)
{
    // Three entries that a pairwise tolerance would order round in a circle.
    struct Entry
    {
        float distance;
        float height;
    };
    // By height the first goes before the second and the second before the third, as both gaps are
    // 0.002. The third is 0.004 farther than the first, though, so by distance it goes before it,
    // and the circle closes.
    std::vector<Entry> entries{{0.000f, 2}, {0.002f, 1}, {0.004f, 0}};
    // Bands 0.04 wide of 17 to 216 entries, heights scattered.
    for (int count : {17, 64, 216})
    {
        for (int i = 0; i < count; ++i)
        {
            // 37 shares no factor with 17, 64 or 216, so the distances within a band are all
            // different but added out of order. Even with 17 entries they lie only about 0.0024
            // apart, so neighbours fall within the tolerance.
            entries.push_back(
                {1.0f + 0.04f * static_cast<float>((i * 37) % count) / static_cast<float>(count),
                 static_cast<float>((i * 53) % 97)});
        }
    }
    // Made at full size before anything is added, because the lists keep pointers to the elements
    // and a growing vector would move them.
    std::vector<NamedGeometry> geometry(entries.size(), NamedGeometry("g"));
    ZKRBookmarkSortBatchedRenderList layered(mIds, mModes);
    std::vector<std::size_t> layerStarts;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // Starts layers at entries 0, 3, 20 and 84, which gives layers of 3, 17, 64 and 216
        // entries: the circular three and then each band.
        if (i == 0 || i == 3 || i == 3 + 17 || i == 3 + 17 + 64)
        {
            layered.startRenderLayer(nullptr);
            layerStarts.push_back(i);
        }
        // The root undoes the squaring in the list's distance, so an entry's distance comes out as
        // the one chosen above.
        ZKUVector3 const at(std::sqrt(entries[i].distance), 0, entries[i].height);
        add(geometry[i], nullptr, at);
        layered.add(&geometry[i], nullptr, &mWorld, mCamera, at, nullptr, nullptr);
    }
    mList.sort();
    EXPECT_TRUE(farToNear(mList, 0, mList.size()));
    layered.sort();
    // The end of the list closes the last layer, so each layer runs from one start to the next.
    layerStarts.push_back(layered.size());
    for (std::size_t k = 0; k + 1 < layerStarts.size(); ++k)
    {
        EXPECT_TRUE(farToNear(layered, layerStarts[k], layerStarts[k + 1])) << "layer " << k;
    }
}

// Walks through the sort keys by weight: priority outranks the alpha flag, and the skinned-last
// switch outranks priority.
TEST_F(ZKRBatchedRenderListTest, PriorityThenOpaqueBeforeAlphaAndSkinnedLastWhenAsked)
{
    LoggingEffect effect(*mpDevice, mLog, 1);
    ListMaterial opaque(effect.get()), glass(effect.get(), 0.0f, true), early(effect.get(), -1.0f, true);
    NamedGeometry a("glass"), b("opaque"), c("early"), none("none");
    add(a, &glass);
    add(b, &opaque);
    add(c, &early);
    add(none, nullptr);
    EXPECT_EQ(mList.getAlphaCount(), 3) << "no material makes an alpha entry";
    // Still in the order added, as nothing has been sorted yet, so entry 3 is the one without a
    // material.
    EXPECT_EQ(mList[3].sortPriority, 0.0f);
    Log const sorted = order();
    // Early is an alpha entry, yet its priority of -1 puts it before the opaque one at 0. The last
    // two are both alpha at the same place and priority, so their order is left unchecked.
    EXPECT_EQ(sorted[0], "early");
    EXPECT_EQ(sorted[1], "opaque");

    mList.reset();
    NamedGeometry skinned("skinned", true);
    add(skinned, &early);
    add(b, &opaque);
    // The skinned entry has the lower priority of -1 and would otherwise go first. The switch is
    // static and shared by all lists, so it is turned off again below, or later tests would sort
    // differently.
    ZKRBatchedRenderList::sSkinnedLast = true;
    EXPECT_EQ(order(), (Log{"opaque", "skinned"}));
    ZKRBatchedRenderList::sSkinnedLast = false;

    mList.reset();
    // Without distance sorting, a material that asks for it still makes an ordinary entry; the
    // flag is settled when the entry is added, so this call has to come before add.
    mList.setDistanceSort(false);
    add(a, &glass);
    EXPECT_EQ(mList.getAlphaCount(), 0);
    EXPECT_FALSE(mList[0].alpha);
}

// The comparison gives -1, 0 or 1 and depends on which callbacks are members, not on how much room
// a group's bits take up.
TEST_F(ZKRBatchedRenderListTest, CallbackGroupsCompareByTheirMemberBitsAsANumber)
{
    struct Numbered : ZKRMaterialCB::CallbackObject
    {
        using CallbackObject::CallbackObject;
        void onApply(ZKRMaterialCB::Context&) override {}
    };
    std::vector<std::unique_ptr<Numbered>> callbacks;
    for (int id = 0; id < 9; ++id)
    {
        callbacks.push_back(std::make_unique<Numbered>(mIds));
    }
    ZKRMaterialCB::CallbackGroup low, wide, high;
    low.addCallback(callbacks[0].get());
    // Adding the ninth callback and removing it again leaves wide with the same single member as
    // low, so the two must compare equal.
    wide.addCallback(callbacks[0].get());
    wide.addCallback(callbacks[8].get());
    wide.removeCallback(callbacks[8].get());
    high.addCallback(callbacks[1].get());
    EXPECT_EQ(ZKRBatchedRenderList::compareCallbacks(&low, &wide), 0) << "longer bits, none set beyond";
    // High holds the callback made second and low the one made first, so the later one weighs
    // more.
    EXPECT_EQ(ZKRBatchedRenderList::compareCallbacks(&high, &low), 1);
    EXPECT_EQ(ZKRBatchedRenderList::compareCallbacks(&low, &high), -1);
    // A missing group ranks below one with a member, while two missing groups are equal.
    EXPECT_EQ(ZKRBatchedRenderList::compareCallbacks(nullptr, &low), -1);
    EXPECT_EQ(ZKRBatchedRenderList::compareCallbacks(nullptr, nullptr), 0);
}

TEST_F(ZKRBatchedRenderListTest, OpaqueEntriesFollowTheOrderTheirPartsWereMadeIn)
{
    LoggingEffect effect(*mpDevice, mLog, 1);
    // The material made first lies higher in memory: the order must not follow addresses.
    std::optional<ListMaterial> slots[2];
    // Element 1 is filled first, so the older material has the higher address and sorting by
    // address would give the opposite result.
    slots[1].emplace(effect.get());
    slots[0].emplace(effect.get());
    ListMaterial* const madeFirst = &*slots[1];
    ListMaterial* const madeSecond = &*slots[0];
    NamedGeometry a("a"), b("b");
    // Runs both pairings with a always added first. In the first round b has the older material
    // and must come out ahead; in the second a has it. An order that followed adding would fail
    // the first round.
    for (bool swapped : {false, true})
    {
        mList.reset();
        add(a, swapped ? madeFirst : madeSecond);
        add(b, swapped ? madeSecond : madeFirst);
        EXPECT_EQ(order(), (Log{swapped ? "a" : "b", swapped ? "b" : "a"}));
    }
}

// Entries that share a material form one run. Each pass goes over the whole run before the next
// pass starts.
TEST_F(ZKRBatchedRenderListTest, RunsDrawPassByPassMergedThroughAddBatch)
{
    LoggingEffect twoPass(*mpDevice, mLog, 2);
    ListMaterial material(twoPass.get());
    // The merging geometry accepts the other one, so a pass has one draw line where two entries
    // would otherwise give two.
    NamedGeometry merging("merged", false, true), other("merged");
    add(merging, &material);
    add(other, &material);
    ASSERT_EQ(order()[0], "merged");
    EXPECT_EQ(drawn(), (Log{"pass 0", "draw merged", "pass 1", "draw merged"}));

    // Leaves only pass 0 of the two, without the entries having to be added again.
    mList.setUpperPasses(false);
    EXPECT_EQ(drawn(), (Log{"pass 0", "draw merged"}));
}

// With the flag set, each entry goes through all its passes before the next entry starts. Without
// it the run would go pass 0 for both entries, then pass 1 for both.
TEST_F(ZKRBatchedRenderListTest, AnAlphaSortEffectDrawsBatchByBatch)
{
    LoggingEffect alphaSort(*mpDevice, mLog, 2, true);
    ListMaterial material(alphaSort.get());
    NamedGeometry a("a"), b("b");
    add(a, &material);
    add(b, &material);
    // Which of the two comes first is not the point here, so the expected log is built from the
    // order the sort gave.
    Log const sorted = order();
    EXPECT_EQ(drawn(), (Log{"pass 0", "draw " + sorted[0], "pass 1", "draw " + sorted[0], "pass 0",
                            "draw " + sorted[1], "pass 1", "draw " + sorted[1]}));
}

TEST_F(ZKRBatchedRenderListTest, EntriesThatCannotDrawAreSkipped)
{
    // Three different reasons not to draw, next to one entry that can: an effect whose init
    // failed, an effect with no passes, and no material at all. The skipped entries must not leave
    // even a pass line.
    LoggingEffect good(*mpDevice, mLog, 1), failed(*mpDevice, mLog, 1, false, true),
        noPasses(*mpDevice, mLog, 0);
    ListMaterial drawable(good.get()), broken(failed.get()), empty(noPasses.get());
    NamedGeometry g("good"), f("failed"), n("no passes"), m("no material");
    add(g, &drawable);
    add(f, &broken);
    add(n, &empty);
    add(m, nullptr);
    EXPECT_EQ(drawn(), (Log{"pass 0", "draw good"}));
}

// The window is added first, yet each call draws only its own half, whatever the order of adding.
TEST_F(ZKRBatchedRenderListTest, OpaqueAndAlphaHalvesDrawApart)
{
    LoggingEffect effect(*mpDevice, mLog, 1);
    ListMaterial opaque(effect.get()), glass(effect.get(), 0.0f, true);
    NamedGeometry wall("wall"), window("window");
    add(window, &glass);
    add(wall, &opaque);
    struct Case
    {
        // A pointer to the member function lets one loop run both halves with the same checks.
        void (ZKRBatchedRenderList::*draw)(IRALDevice&);
        Log expected;
    };
    for (Case const& c : {Case{&ZKRBatchedRenderList::renderOpaque, {"pass 0", "draw wall"}},
                          Case{&ZKRBatchedRenderList::renderAlpha, {"pass 0", "draw window"}}})
    {
        mLog.clear();
        (mList.*c.draw)(*mpDevice);
        EXPECT_EQ(passesAndDraws(), c.expected);
    }
    mList.reset();
    add(wall, &opaque);
    mLog.clear();
    mpDevice->syncs = 0;
    mList.renderAlpha(*mpDevice);
    // Looks at the unfiltered log, so even an effect's begin or end line would fail the test.
    EXPECT_EQ(mLog, Log{}) << "no alpha entries, nothing drawn";
    EXPECT_EQ(mpDevice->syncs, 1) << "device states synchronised once all the same";
}

// An empty list leaves the device alone entirely, and a frame that repeats the one before it must
// reuse the storage the list already has.
TEST_F(ZKRBatchedRenderListTest, AnEmptyListTouchesNothingAndASteadySceneTakesNoMemory)
{
    mpDevice->calls.clear();
    mpDevice->syncs = 0;
    EXPECT_EQ(drawn(), Log{});
    EXPECT_EQ(mpDevice->calls, Log{});
    // Unlike renderAlpha on a list without alpha entries, a full render of an empty list does not
    // even synchronise the device states.
    EXPECT_EQ(mpDevice->syncs, 0);

    LoggingEffect effect(*mpDevice, mLog, 1);
    ListMaterial material(effect.get());
    std::vector<NamedGeometry> geometry(64, NamedGeometry("g"));
    auto frame = [&]
    {
        for (NamedGeometry& g : geometry)
        {
            add(g, &material);
        }
        mList.render(*mpDevice);
        mList.reset();
    };
    // The first frame may take memory while the list grows to 64 entries, so it runs before the
    // measurement.
    frame();
    // The log is not cleared between frames and would grow during the measurement. Six frames of
    // 64 draws make 384 draw lines, which leaves plenty of the 1,000 for the passes and the
    // effect's steps.
    mLog.reserve(1000);
    auto const before = memoryManagerUse();
    for (int i = 0; i < 5; ++i)
    {
        frame();
    }
    EXPECT_EQ(memoryManagerUse(), before);
}
// Always in a mode: every material becomes the mode's and takes the mode's callbacks; the
// materials met are logged by name.
class ModeMaterials : public IZKRMaterialModeManager
{
public:
    ModeMaterials(Log& log, std::vector<std::pair<IZKRMaterial const*, std::string>> names,
                  IZKRMaterial& modeMaterial)
        : mLog(log), mNames(std::move(names)), mModeMaterial(modeMaterial)
    {
    }
    unsigned int getModeHandle(char const*) override { return 0; }
    bool setDefaultModeMat(unsigned int, IZKRMaterial*) override { return false; }
    void pushCurrentMode(unsigned int) override {}
    void popCurrentMode() override {}
    bool inMode() const override { return true; }
    // Logs the count, so a test can see that room for all entries is asked for once, before the
    // first material is replaced.
    bool reserveScratch(unsigned int count) override
    {
        mLog.push_back("reserve " + std::to_string(count));
        return true;
    }
    // Replaces whatever it is given, but logs only the materials it was told a name for.
    IZKRMaterial* substitute(IZKRMaterial* material, ZKRMaterialCB::CallbackGroup const*,
                             ZKRMaterialCB::CallbackGroup*& out, ZKUUniqueID&) override
    {
        for (auto const& [known, name] : mNames)
        {
            if (known == material)
            {
                mLog.push_back("substitute " + name);
            }
        }
        // Hands out the address of a member, so a test can tell by the pointer that an entry took
        // these callbacks.
        out = &modeCallbacks;
        return &mModeMaterial;
    }

    // Entries keep a pointer to this after the render, so the manager has to outlive the lists'
    // use of it.
    ZKRMaterialCB::CallbackGroup modeCallbacks;

private:
    Log& mLog;
    std::vector<std::pair<IZKRMaterial const*, std::string>> mNames;
    IZKRMaterial& mModeMaterial;
};

// Drives the plain and the bookmark list through the same two entries; the logs differ only in the
// order of the substitutions.
TEST_F(ZKRBatchedRenderListTest, InAModeEveryEntryDrawsTheModeMaterial)
{
    // The own materials have no effect, so only the mode's draws. Added near to far: the plain
    // list substitutes before sorting, in the order added; the bookmark list after, farthest first.
    LoggingEffect modeEffect(*mpDevice, mLog, 1);
    ListMaterial modeMaterial(modeEffect.get()), near(nullptr, 0.0f, true), far(nullptr, 0.0f, true);
    ModeMaterials modes(mLog, {{&near, "near"}, {&far, "far"}}, modeMaterial);
    ZKRBatchedRenderList plain(mIds, modes);
    ZKRBookmarkSortBatchedRenderList layered(mIds, modes);
    struct Case
    {
        ZKRBatchedRenderList& list;
        Log expected;
    };
    // One pass line with two draws shows that the entries, which had different materials, now
    // share the mode's material and make a single run. Squared distances of 1 and 9 put far first
    // in both lists, although the mode's own material is not alpha.
    for (Case const& c :
         {Case{plain, {"reserve 2", "substitute near", "substitute far", "pass 0", "draw far", "draw near"}},
          Case{layered,
               {"reserve 2", "substitute far", "substitute near", "pass 0", "draw far", "draw near"}}})
    {
        NamedGeometry nearGeometry("near"), farGeometry("far");
        c.list.add(&nearGeometry, &near, &mWorld, mCamera, ZKUVector3(1, 0, 0), nullptr, nullptr);
        c.list.add(&farGeometry, &far, &mWorld, mCamera, ZKUVector3(3, 0, 0), nullptr, nullptr);
        mLog.clear();
        c.list.render(*mpDevice);
        Log kept;
        for (std::string const& line : mLog)
        {
            // Drops the effect's begin and end lines but keeps the reserve and substitute lines,
            // which the fixture's own filter would lose.
            if (!line.starts_with("begin") && !line.starts_with("end"))
            {
                kept.push_back(line);
            }
        }
        EXPECT_EQ(kept, c.expected);
        // The entries were added with null callbacks, so the pointer can only have come from the
        // substitution.
        EXPECT_EQ(c.list[0].callbacks, &modes.modeCallbacks);
        EXPECT_EQ(c.list[1].callbacks, &modes.modeCallbacks);
    }
}
} // namespace

namespace
{
// Leaves its name in the log on every call, so repeated calls can be counted. The log is held by
// reference and must outlive it.
class LoggingCallback : public IZKCallback
{
public:
    LoggingCallback(Log& log, std::string name) : mLog(log), mName(std::move(name)) {}
    void handleCallback() override { mLog.push_back(mName); }

private:
    Log& mLog;
    std::string mName;
};

// The first layer takes entries 0 to 2 and the second takes 3 and 4, all of them alpha entries
// because they have no material.
TEST_F(ZKRBatchedRenderListTest, BookmarkLayersSortApartAndDrawInTurn)
{
    ZKRBookmarkSortBatchedRenderList layered(mIds, mModes);
    LoggingCallback first(mLog, "layer 0"), second(mLog, "layer 1");
    NamedGeometry g[5] = {NamedGeometry("0"), NamedGeometry("1"), NamedGeometry("2"), NamedGeometry("3"),
                          NamedGeometry("4")};
    // Alpha entries, each layer added near to far so that sorting turns it round.
    layered.startRenderLayer(&first);
    for (int i = 0; i < 5; ++i)
    {
        // Starting a layer closes the one before, so this has to happen before entry 3 is added.
        if (i == 3)
        {
            layered.startRenderLayer(&second);
        }
        layered.add(&g[i], nullptr, &mWorld, mCamera, ZKUVector3(static_cast<float>(i), 0, 0), nullptr,
                    nullptr);
    }
    layered.render(*mpDevice);
    EXPECT_EQ(mLog, (Log{"layer 0", "layer 0", "layer 1"})) << "entries without material draw nothing";
    Log names;
    for (std::size_t i = 0; i < layered.size(); ++i)
    {
        names.push_back(static_cast<NamedGeometry*>(layered[i].geometry)->name);
    }
    // Entry 4 is the farthest of all but stays behind the whole first layer; one sort over
    // everything would have given 4, 3, 2, 1, 0.
    EXPECT_EQ(names, (Log{"2", "1", "0", "4", "3"}));

    layered.reset();
    mLog.clear();
    layered.render(*mpDevice);
    EXPECT_EQ(mLog, Log{}) << "no layers after a reset";
}
} // namespace
