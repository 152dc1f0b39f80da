/*
 * Works out how many more animals of a family fit under the cap by running a counting operator
 * over the saved instances of each setting but the viewing pen. The developer-mode message raises
 * the cap for later counts.
 */
#include "game/gui/screens/QXAnimalCap.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKStringToken.h"
#include "game/animal/QXAnimalWithFamilyCounter.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/QXInstanceDataManager.h"

#include <vector>

QXAnimalCap::QXAnimalCap(IZKUMessageHandler& bus, IZKInstanceDataManager& instances)
    : ZKUListener(bus), mInstances(instances)
{
    bus.subscribeToMessage(ZKAMsg::InitializeDeveloperMode, this);
}

void QXAnimalCap::processMessage(ZKUMessage const&)
{
    mDeveloperMode = true;
}

int QXAnimalCap::getRemaining(ZKStringToken const& family) const
{
    QXAnimalWithFamilyCounter counter(family);
    operateOnNonViewingPenInstances(counter);
    // The cast keeps the subtraction signed: 31 animals against a cap of 29 give -2.
    return (mDeveloperMode ? kDeveloperCap : kCap) - static_cast<int>(counter.getCount());
}

void QXAnimalCap::operateOnNonViewingPenInstances(IZKPropertyMapOperator& op) const
{
    std::vector<ZKStringToken> ids;
    mInstances.getListOfSettingInstancesIDs(ids);
    for (ZKStringToken const& id : ids)
    {
        if (!(id == QXInstanceDataManager::getAnimalViewingPenInstanceID()))
        {
            mInstances.operateOnEntityInstances(id, op);
        }
    }
}
