#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "input/IZKUForceFeedbackManager.h"
#include "input/IZKUForceFeedbackManagerFactory.h"

#include <map>

class IZKPropertyMap;
class IZKUGUIDGenerator;
class IZKUResourceManager;
class ZKUTimekeeper;
class ZKWWiseSoundManager;

// Rumble through the sound kit: each force-feedback id plays a motion event on a per-player game
// object routed to that player's remote. "Config/ForceFeedback/ForceFeedbackConfig.xml" maps the
// ids to events, unlimited or at most once per 350 ms per player. Without the file every rumble is
// silent. Owns the players' devices.
class ZKWWiseForceFeedbackManager : public IZKUForceFeedbackManager, public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(53);
    static constexpr char16_t kConfigName[] = u"Config/ForceFeedback/ForceFeedbackConfig.xml";

    ZKWWiseForceFeedbackManager(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                ZKWWiseSoundManager& sound, IZKUGUIDGenerator& guids,
                                ZKUTimekeeper const& time);
    ~ZKWWiseForceFeedbackManager() override;
    ZKWWiseForceFeedbackManager(ZKWWiseForceFeedbackManager const&) = delete;
    ZKWWiseForceFeedbackManager& operator=(ZKWWiseForceFeedbackManager const&) = delete;

    // Entries without a valid id or event name are skipped, each with a report.
    void initializeFromData(IZKPropertyMap const& data);
    // The empty token when the id has none.
    ZKStringToken getLimitedEventForForceFeedbackID(ZKIdentifier const& id) const;
    ZKStringToken getUnlimitedEventForForceFeedbackID(ZKIdentifier const& id) const;

    IZKUForceFeedbackDevice* createForceFeedbackDeviceForPlayer(int player) override;
    IZKUForceFeedbackDevice* getForceFeedbackDeviceForPlayer(int player) override;
    void sendForceFeedbackEvent(ZKIdentifier const& id, int player) override;
    void processMessage(ZKUMessage const& message) override;

private:
    using Events = std::map<ZKIdentifier, ZKStringToken, std::less<ZKIdentifier>,
                            ZKAllocator<std::pair<ZKIdentifier const, ZKStringToken>, kAllocBucket>>;
    using Devices = std::map<int, IZKUForceFeedbackDevice*, std::less<int>,
                             ZKAllocator<std::pair<int const, IZKUForceFeedbackDevice*>, kAllocBucket>>;

    ZKWWiseSoundManager& mSound;
    IZKUGUIDGenerator& mGuids;
    ZKUTimekeeper const& mTime;
    Events mLimitedEvents;
    Events mUnlimitedEvents;
    Devices mDevices;
};

// Makes the sound kit's rumble manager.
class ZKWWiseForceFeedbackManagerFactory : public IZKUForceFeedbackManagerFactory
{
public:
    explicit ZKWWiseForceFeedbackManagerFactory(ZKWWiseSoundManager& sound) : mSound(sound) {}

    IZKUForceFeedbackManager* create(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                     IZKUGUIDGenerator& guids, ZKUTimekeeper const& time) const override;

private:
    ZKWWiseSoundManager& mSound;
};
