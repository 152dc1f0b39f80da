#pragma once

class IZKEntityMgr;
class IZKPropertyMap;
class IZKUMessageHandler;
class QXInExhibitPlayset;

// Makes the playsets the GUI offers from their descriptions: the slot named by "Name", the proxy
// named by "LocationProxyName" and the unlockable "UnlockableID".
class QXInExhibitPlaysetFactory
{
public:
    QXInExhibitPlaysetFactory(IZKEntityMgr const& entities, IZKUMessageHandler& bus)
        : mEntities(entities), mBus(bus)
    {
    }

    // A new playset owned by the caller; missing names give handles on no entity.
    QXInExhibitPlayset* createPlayset(IZKPropertyMap const& description) const;

private:
    IZKEntityMgr const& mEntities;
    IZKUMessageHandler& mBus;
};
