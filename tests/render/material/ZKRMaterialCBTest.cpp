/*
 * Checks how material callbacks get their ids, how groups hold them and in what order a material
 * runs them. A callback takes an id from a source and also carries a creation number; ids are
 * reused after death, creation numbers tell the old holder from the new. Groups drop a dying
 * callback, and effects are told over the message bus to forget it, which a recorder in the
 * fixture listens for. Several tests run callbacks by applying a fake material, which goes through
 * the renderer's global groups.
 */
#include "render/material/ZKRMaterialCB.h"

#include "FakeMaterial.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUListener.h"
#include "render/StartedRendererTest.h"
#include "render/ZKRFogManager.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRMsg.h"
#include "render/ZKRRemoveGlobalMatCBMessage.h"
#include "render/material/ZKRTimeCallback.h"
#include "support/MemoryManagerUse.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ZKRMaterialCB::CallbackGroup;
using ZKRMaterialCB::CallbackObject;

// Notes its name, and whether it was given a transform, each time it runs.
class NamedCallback : public CallbackObject
{
public:
    // Without a log the callback runs silently, which suits tests that only look at ids, groups or
    // memory.
    NamedCallback(ZKUUniqueID& ids, std::string name, std::vector<std::string>* log = nullptr)
        : CallbackObject(ids), mName(std::move(name)), mpLog(log)
    {
    }
    void onApply(ZKRMaterialCB::Context& context) override
    {
        if (mpLog != nullptr)
        {
            mpLog->push_back(mName + (context.transform != nullptr ? " with world" : ""));
        }
    }

private:
    std::string mName;
    std::vector<std::string>* mpLog;
};

// Hears which callbacks the effects are told to forget.
class ForgetRecorder : public ZKUListener
{
public:
    explicit ForgetRecorder(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKRMsg::RemoveGlobalMaterialCallback, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast holds because the recorder subscribes to this one message type and no other.
        forgotten.push_back(
            static_cast<ZKRRemoveGlobalMatCBMessage const&>(message).getCallback()->getSequence());
    }
    // By creation number: a callback is still alive while effects are told to forget it.
    std::vector<std::uint64_t> forgotten;
};

class ZKRMaterialCBTest : public StartedRendererTest
{
protected:
    // Members are initialised before this body runs, so the recorder is already listening when the
    // renderer starts.
    ZKRMaterialCBTest() { start(); }

    ZKRGlobalCallbackManager& global() { return mRenderer->getGlobalCallbackManager(); }
    // Gives the ids in the order the group lists its callbacks, which is the order under test.
    std::vector<std::string> names(CallbackGroup const& group) const
    {
        std::vector<std::string> ids;
        for (CallbackObject const* callback : group.getCallbacks())
        {
            ids.push_back(std::to_string(callback->getCallbackID()));
        }
        return ids;
    }

    ForgetRecorder mForgets{mBus};
};

TEST_F(ZKRMaterialCBTest, CallbackIdsAreTheLowestFree)
{
    ZKUUniqueID ids;
    auto a = std::make_unique<NamedCallback>(ids, "a");
    auto b = std::make_unique<NamedCallback>(ids, "b");
    auto c = std::make_unique<NamedCallback>(ids, "c");
    EXPECT_EQ(a->getCallbackID(), 0u);
    EXPECT_EQ(b->getCallbackID(), 1u);
    EXPECT_EQ(c->getCallbackID(), 2u);
    b.reset();
    // The ids 0 and 2 are still taken, so d gets the freed 1 and e the next unused one, 3.
    NamedCallback const d(ids, "d");
    NamedCallback const e(ids, "e");
    EXPECT_EQ(d.getCallbackID(), 1u);
    EXPECT_EQ(e.getCallbackID(), 3u);
}

TEST_F(ZKRMaterialCBTest, GroupsHoldEachCallbackOnceInCreationOrder)
{
    ZKUUniqueID ids;
    auto first = std::make_unique<NamedCallback>(ids, "first");
    NamedCallback second(ids, "second");
    NamedCallback third(ids, "third");
    first.reset();
    NamedCallback reborn(ids, "reborn"); // id 0 again, but made last
    CallbackGroup group;
    EXPECT_TRUE(group.addCallback(&third));
    EXPECT_TRUE(group.addCallback(&reborn));
    EXPECT_TRUE(group.addCallback(&second));
    EXPECT_FALSE(group.addCallback(&third));
    EXPECT_FALSE(group.addCallback(nullptr));
    // Added as 2, 0, 1 and listed as 1, 2, 0: this is neither the order of adding nor that of the
    // ids, but that of creation.
    EXPECT_EQ(names(group), (std::vector<std::string>{"1", "2", "0"}));

    CallbackGroup const copy = group;
    EXPECT_TRUE(group.removeCallback(&third));
    EXPECT_FALSE(group.removeCallback(&third));
    EXPECT_FALSE(group.removeCallback(nullptr));
    EXPECT_EQ(names(group), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(names(copy), (std::vector<std::string>{"1", "2", "0"})) << "groups are values";
    group.resetCallbacks();
    EXPECT_TRUE(group.getCallbacks().empty());
    EXPECT_FALSE(group.contains(&second));
}

TEST_F(ZKRMaterialCBTest, ADeadCallbackLeavesItsGroupsSoItsSuccessorIsNotRunInItsPlace)
{
    ZKUUniqueID ids;
    std::vector<std::string> log;
    CallbackGroup group;
    auto dying = std::make_unique<NamedCallback>(ids, "dying", &log);
    // Noted while the callback is alive, for the comparison with the recorder at the end.
    std::uint64_t const dead = dying->getSequence();
    group.addCallback(dying.get());
    // A second group that holds the callback, to show that its death empties copies as well as the
    // group it was added to.
    CallbackGroup const copy = group;
    dying.reset();
    NamedCallback successor(ids, "successor", &log);
    // The successor has to take over the dead callback's id, or the checks below would prove
    // nothing.
    ASSERT_EQ(successor.getCallbackID(), 0u);

    EXPECT_FALSE(group.contains(&successor));
    EXPECT_FALSE(copy.contains(&successor));
    FakeMaterial material;
    material.applyCallbackToMaterial(group, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mForgets.forgotten, (std::vector<std::uint64_t>{dead})) << "a never-registered one too";
}

TEST_F(ZKRMaterialCBTest, ACallbackOfAnotherSourceSharingAMembersIdIsNoMember)
{
    ZKUUniqueID ids;
    ZKUUniqueID otherIds;
    NamedCallback member(ids, "member");
    NamedCallback stranger(otherIds, "stranger");
    // Each source starts at 0, so both callbacks have id 0 and only their identity sets them
    // apart.
    ASSERT_EQ(stranger.getCallbackID(), member.getCallbackID());
    CallbackGroup group;
    group.addCallback(&member);

    EXPECT_FALSE(group.contains(&stranger));
    EXPECT_FALSE(group.removeCallback(&stranger));
    EXPECT_FALSE(group.addCallback(&stranger)) << "one member bit cannot stand for two callbacks";
    // The refused calls must leave the true member in place, so the stranger has neither replaced
    // nor removed it.
    EXPECT_EQ(group.getCallbacks(), (CallbackGroup::List{&member}));
    EXPECT_TRUE(group.contains(&member));
    EXPECT_TRUE(group.removeCallback(&member));
}

// A renderer that fails to start never becomes the global one, so its light and fog managers
// leave the running renderer's groups when they die: their ids come from its own source.
TEST_F(ZKRMaterialCBTest, ASecondRendererWhoseStartFailedLeavesTheFirstOnesCallbacksAlone)
{
    CallbackGroup::List const before = global().getGlobalCallbacks().getCallbacks();
    ASSERT_EQ(before.size(), 2u);
    {
        // Declared ahead of the renderer, so it is destroyed after it and the renderer's callbacks
        // can still give back their ids. Being a new source, it hands out ids that callbacks of
        // the first renderer may hold too.
        ZKUUniqueID ids;
        auto* const device = new FakeRALDevice();
        device->initResult = kRALResultNoDevice;
        ZKRRenderer second(mBus, device, ids, mTime);
        RALSetupInfo setup;
        EXPECT_EQ(second.init(nullptr, setup, true), kRALResultNoDevice);
    }
    // Compared after the inner scope has closed, when the second renderer and its managers are
    // gone.
    EXPECT_EQ(global().getGlobalCallbacks().getCallbacks(), before);
    for (CallbackObject const* callback : before)
    {
        EXPECT_TRUE(global().getGlobalCallbacks().contains(callback));
    }
    // The first renderer must still be able to shut down with its groups as they are.
    mRenderer.reset();
}

TEST_F(ZKRMaterialCBTest, GlobalThenPerMeshWithTheWorldThenTheDrawsOwnCallbacks)
{
    std::vector<std::string> log;
    NamedCallback own(mIds, "own", &log);
    NamedCallback perMesh(mIds, "per mesh", &log);
    NamedCallback global1(mIds, "global 1", &log);
    NamedCallback global2(mIds, "global 2", &log);
    // Added in reverse to show that creation order decides within a group. Between the groups it
    // does not: own was made first but runs last.
    global().addGlobalCallback(&global2);
    global().addGlobalCallback(&global1);
    global().addGlobalPerMeshCallback(&perMesh);
    CallbackGroup ownGroup;
    ownGroup.addCallback(&own);

    FakeMaterial material;
    material.apply(ZKUTransform::identity(), &ownGroup);
    // Only the per-mesh callback is given the world transform; the global ones and the draw's own
    // get none.
    EXPECT_EQ(log, (std::vector<std::string>{"global 1", "global 2", "per mesh with world", "own"}));
    global().removeGlobalCallback(&global1);
    global().removeGlobalCallback(&global2);
    global().removeGlobalPerMeshCallback(&perMesh);
}

TEST_F(ZKRMaterialCBTest, RemovingANeverAddedCallbackStillTellsTheEffects)
{
    NamedCallback stranger(mIds, "stranger");
    NamedCallback member(mIds, "member");
    global().addGlobalPerMeshCallback(&member);
    unsigned int const globals =
        static_cast<unsigned int>(global().getGlobalCallbacks().getCallbacks().size());

    EXPECT_FALSE(global().removeGlobalCallback(&stranger));
    EXPECT_FALSE(global().removeGlobalPerMeshCallback(&stranger));
    // Both calls return false, yet each sends its own message, so the stranger's number appears
    // twice.
    EXPECT_EQ(mForgets.forgotten,
              (std::vector<std::uint64_t>{stranger.getSequence(), stranger.getSequence()}));
    EXPECT_EQ(global().getGlobalCallbacks().getCallbacks().size(), globals);
    EXPECT_EQ(global().getGlobalPerMeshCallbacks().getCallbacks(), (CallbackGroup::List{&member}));
    EXPECT_TRUE(global().removeGlobalPerMeshCallback(&member));
}

TEST_F(ZKRMaterialCBTest, TheTimeCallbackWritesTheGameTimeOnlyIntoAnActiveFrameTime)
{
    struct Case
    {
        // A write needs the parameter to be both declared and active; either one missing leaves
        // the material untouched.
        char const* name;
        bool declared;
        bool active;
        int writes;
    };
    for (Case const& c :
         {Case{"active", true, true, 1}, Case{"inactive", true, false, 0}, Case{"missing", false, false, 0}})
    {
        FakeMaterial material;
        if (c.declared)
        {
            // Declared in lower case and read back below as FrameTime, so the lookup must ignore
            // case.
            material.addParam("frametime", 4, c.active);
        }
        ZKRTimeCallback time(mIds, mTime);
        CallbackGroup group;
        group.addCallback(&time);
        material.applyCallbackToMaterial(group, nullptr);
        EXPECT_EQ(material.writes, c.writes) << c.name;
        if (c.writes > 0)
        {
            // The value is the game time scaled by a thousandth: 2500 would be written as 2.5.
            EXPECT_EQ(material.floats("FrameTime"), (std::vector<float>{0.001f * mTime.getGameTime()}));
        }
    }
}

TEST_F(ZKRMaterialCBTest, FogReachesMaterialsThatDeclareItUntilItsManagerDies)
{
    FakeMaterial plain;
    plain.apply(ZKUTransform::identity(), nullptr);
    EXPECT_EQ(plain.writes, 0) << "the renderer's fog leaves a material without FogParams alone";

    FakeMaterial foggy;
    foggy.addParam("FogParams", 32, true);
    foggy.apply(ZKUTransform::identity(), nullptr);
    // 32 bytes are eight floats, and these are what the renderer's own fog writes when no test has
    // changed it.
    EXPECT_EQ(foggy.floats("FogParams"), (std::vector<float>{1, 1, 1, 1, 0, 0, 0, 0}));

    auto fog = std::make_unique<ZKRFogManager>(mIds);
    // The manager is expected in the global group from here on.
    fog->init();
    ASSERT_TRUE(global().getGlobalCallbacks().contains(fog.get()));
    std::uint64_t const dead = fog->getSequence();
    fog.reset();
    EXPECT_EQ(global().getGlobalCallbacks().getCallbacks().size(), 2u)
        << "the renderer's own (its fog and light managers) stay";
    // The recorder hears this manager first, because no other callback has died since the renderer
    // started.
    EXPECT_EQ(mForgets.forgotten.front(), dead);
}

TEST_F(ZKRMaterialCBTest, RunningTheGlobalGroupsTakesNoMemory)
{
    ZKRTimeCallback time(mIds, mTime);
    NamedCallback perMesh(mIds, "per mesh");
    global().addGlobalCallback(&time);
    global().addGlobalPerMeshCallback(&perMesh);
    FakeMaterial material;
    material.addParam("FogParams", 32, true);
    material.addParam("FrameTime", 4, true);
    // A first draw ahead of the measurement, so that whatever is set up once does not count
    // against the ten draws below.
    material.apply(ZKUTransform::identity(), nullptr);

    auto const before = memoryManagerUse();
    for (int draw = 0; draw < 10; ++draw)
    {
        material.apply(ZKUTransform::identity(), nullptr);
    }
    EXPECT_EQ(memoryManagerUse(), before);
    // Eleven draws, the one above and the ten measured, each write FogParams and FrameTime: 11 x 2
    // = 22. The per-mesh callback runs as well but writes nothing.
    EXPECT_EQ(material.writes, 22);
    global().removeGlobalCallback(&time);
    global().removeGlobalPerMeshCallback(&perMesh);
}
} // namespace
