#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "property/value/IZKPropertyMap.h"

#include <set>
#include <string>

class IZKEntity;
class IZKErrorHandler;
class IZKSettingManager;
class IZKSoundEmitterManager;
class IZKSoundManager;
class ZKPropertyKey;
class ZKStringToken;

// Plays the sounds entities name in their "EntitySoundData" maps when the UI or the game asks by
// message: an item's pick-up sound, a named sound at a place, or a named sound without position.
// An entity asked by GUID for a sound while it has no sound data at all is reported, once per
// description: its sounds are missing from its data, however many of it there are.
class QXGameUISoundResponder : public ZKUListener
{
public:
    QXGameUISoundResponder(IZKUMessageHandler& bus, IZKSoundManager& sound, IZKSoundEmitterManager& emitters,
                           IZKSettingManager const& settings, IZKErrorHandler& errors);

    void processMessage(ZKUMessage const& message) override;

    // The first of the entity's sound-data maps that names a sound under key gives it; false for no
    // entity or no such sound.
    bool getSoundPropertyFromEntity(IZKEntity const* entity, ZKPropertyKey const& key, ZKStringToken& out);
    // The current setting's entity with the map's "GUID"; null without one.
    IZKEntity* getEntityFromMessageData(IZKPropertyMap const& map) const;

private:
    void handlePickingUpItem(IZKPropertyMap const& map);
    void handlePlaySoundFromEntityDataByGUID(IZKPropertyMap const& map);
    void handleApplyGlobalSoundEventFromEntityData(IZKPropertyMap const& map);
    // The sound the map's entity names under the map's key; false, with the report above, when
    // the entity has no sound data.
    bool getRequestedSound(IZKPropertyMap const& map, ZKStringToken& out);
    void reportMissingSoundData(IZKEntity const& entity);

    IZKSoundManager& mSound;
    IZKSoundEmitterManager& mEmitters;
    IZKSettingManager const& mSettings;
    IZKErrorHandler& mErrors;
    // The entity's sound-data maps, refilled for each question.
    IZKPropertyMap::PropertyValueList mSoundData;
    std::set<std::string> mReportedDescriptions;
};
