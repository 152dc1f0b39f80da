#include "game/app/QXSettingCensus.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/ISALReportWriter.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKEntityOperator.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

#include <map>

#include <string>

namespace
{
// Gathers the names of the entities it is applied to.
class QXSettingCensusNames final : public IZKEntityOperator
{
public:
    bool operateOnEnt(IZKEntity& entity) override
    {
        names += (count == 0 ? "" : ", ") + std::string(entity.getName().getStr().c_str());
        ++count;
        return true;
    }

    std::string names;
    unsigned int count = 0;
};
} // namespace

QXSettingCensus::QXSettingCensus(IZKUMessageHandler& bus, IZKSettingManager const& settings,
                                 ISALReportWriter& report, ZKHavokPhysicsWorld const* world,
                                 ZKNavigationManager const* navigation)
    : ZKUListener(bus), mSettings(settings), mReport(report), mpWorld(world), mpNavigation(navigation)
{
    bus.subscribeToMessage(ZKAMsg::SettingFullyLoaded, this);
}

QXSettingCensus::~QXSettingCensus()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SettingFullyLoaded, this);
}

void QXSettingCensus::processMessage(ZKUMessage const&)
{
    IZKSetting* const setting = mSettings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entities == nullptr)
    {
        return;
    }
    QXSettingCensusNames census;
    entities->operateOnEntities(census);
    std::string const line =
        "Setting entities: " + std::to_string(census.count) + " [" + census.names + "]";
    mReport.addReportLine(line.c_str());
    writeBodies();
    if (mpNavigation != nullptr)
    {
        mReport.addReportLine(mpNavigation->describeNavRep().c_str());
    }
}

void QXSettingCensus::writeBodies() const
{
    if (mpWorld == nullptr || mpWorld->getWorld() == nullptr)
    {
        return;
    }
    std::map<std::string, int> names;
    for (hkpRigidBody const* body : mpWorld->getWorld()->getRigidBodies())
    {
        ++names[body->getName()];
    }
    std::string list;
    for (auto const& [name, count] : names)
    {
        list += (list.empty() ? "" : ", ") + name + (count > 1 ? " x" + std::to_string(count) : "");
    }
    std::string const line =
        "Setting bodies: " + std::to_string(mpWorld->getWorld()->getRigidBodies().size()) + " [" + list + "]";
    mReport.addReportLine(line.c_str());
}
