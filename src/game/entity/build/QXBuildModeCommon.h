#pragma once

class IZKEntity;
class IZKPropertyMapPredicate;
class IZKSettingManager;
class IZKUMessageHandler;
class ZKPropertyKey;

// What both build modes do to all slots and all items of the current setting.
class QXBuildModeCommon
{
public:
    QXBuildModeCommon(IZKSettingManager& settings, IZKUMessageHandler& bus) : mSettings(settings), mBus(bus) {}

    // Sends the request ("GUID", "PlayerID" 0) for every slot the predicate accepts.
    void buildAllEntities(IZKPropertyMapPredicate& predicate, unsigned int messageType);
    void dispatchBuildMessage(IZKEntity const& slot, unsigned int messageType);
    // The event's effects on every item, previews included, not recursively.
    void operateOnBuildItems(ZKPropertyKey const& event);
    // The event's effects on the item of the slot with that GUID; a missing slot or item changes nothing.
    void operateOnBuildItem(unsigned int slotGUID, ZKPropertyKey const& event, bool recurse);

private:
    IZKSettingManager& mSettings;
    IZKUMessageHandler& mBus;
};
