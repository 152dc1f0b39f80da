#pragma once
#include "core/message/ZKUListener.h"
#include "sound/IZKSoundEmitterManager.h"

#include <list>
#include <vector>

class IZKSoundEmitterFactory;
class IZKSoundManager;
class IZKUGUIDGenerator;
class IZKUTimekeeper;

// The game's sound emitters, by name within groups (both in intern order), updated once a frame
// with the timekeeper's frame time. It keeps a pool of 50 one-time spot emitters, named
// "OneTimeUseSpotEmitter1" to "...50": a loan moves the pool's front into the one-time group, and
// the "SoundFinishedPlaying" its sound sends when it ends moves it back to the pool's end, telling
// the registered listeners in their order. A loan whose sound never ends stays out. Loans and
// returns reuse the nodes of the pool and of the one-time group, so they take no memory.
class ZKSoundEmitterManager : public ZKUListener, public IZKSoundEmitterManager
{
public:
    static constexpr int kAllocBucket = 54;
    static constexpr int kOneTimeEmitterCount = 50;

    // The group of emitters added without one.
    static ZKIdentifier const& getDefaultGroup();
    // The group of the one-time emitters on loan.
    static ZKIdentifier const& getOneTimeGroup();

    ZKSoundEmitterManager(IZKSoundManager& sound, IZKUMessageHandler& bus, IZKUGUIDGenerator& guids,
                          IZKSoundEmitterFactory const& factory, IZKUTimekeeper const& timekeeper);
    // Deletes every emitter of every group, then those of the pool.
    ~ZKSoundEmitterManager() override;

    void processMessage(ZKUMessage const& message) override;

    void update() override;
    void addEmitter(IZKSoundEmitter* emitter) override;
    void removeEmitter(ZKStringToken const& name) override;
    void removeEmitter(IZKSoundEmitter* emitter) override;
    void addEmitter(IZKSoundEmitter* emitter, ZKIdentifier const& group) override;
    bool addEmitterGroup(ZKIdentifier const& group) override;
    void removeEmitterGroup(ZKIdentifier const& group) override;
    IZKSoundEmitter* getOneUseSoundEmitter() override;
    void registerForOneUseSoundNotification(IZKOneTimeSoundListener* listener) override;
    void unregisterForOneUseSoundNotification(IZKOneTimeSoundListener* listener) override;
    void updateSoundObstructionAndOcclusion() override;
    void setEmitterActive(ZKStringToken const& name, bool active) override;
    void setEmitterGroupActive(ZKIdentifier const& group, bool active) override;
    IZKSoundEmitter* getEmitter(ZKStringToken const& name) override;
    EmitterGroups const& getEmitters() const override { return mGroups; }
    EmitterGroup const* getEmitterGroupConst(ZKIdentifier const& group) const override;
    bool isEmitterInGroup(ZKStringToken const& name, ZKIdentifier const& group) const override;

    // Emitters in the pool, not on loan.
    unsigned long getFreeOneTimeEmitterCount() const { return mOneTimePool.size(); }

private:
    void createOneTimeSpotEmitters(IZKSoundManager& sound);
    void handleOneTimeSoundFinishedPlaying(ZKStringToken const& name);
    void tellListenersOfReturn(IZKSoundEmitter const& emitter);
    template <class Visit> void forEachEmitter(Visit visit);

    EmitterGroups mGroups;
    std::list<IZKSoundEmitter*> mOneTimePool;
    // The pool's nodes of the emitters on loan, and the one-time group's nodes of those back in the
    // pool, each waiting to be used again.
    std::list<IZKSoundEmitter*> mSparePoolNodes;
    std::vector<EmitterGroup::node_type> mSpareLoanNodes;
    std::vector<IZKOneTimeSoundListener*> mOneTimeListeners;
    // The listeners being told of a return, copied so that a listener may register or unregister;
    // kept to be reused unless a return is told inside another.
    std::vector<IZKOneTimeSoundListener*> mListenersToTell;
    bool mTelling = false;
    IZKUGUIDGenerator& mGUIDs;
    IZKSoundEmitterFactory const& mFactory;
    IZKUTimekeeper const& mTimekeeper;
};
