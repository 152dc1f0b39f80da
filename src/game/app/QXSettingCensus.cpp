/*
 * Writes diagnostic report lines about the current setting in response to two bus messages. When a
 * setting has fully loaded, it lists the entities, the active camera, the physics bodies and the
 * navigation representation. When one particular GUI action is forced, it reports the camera's
 * opening flight instead. Both paths look the setting up through the setting manager at that
 * moment, so no setting or camera pointer is kept between messages.
 */
#include "game/app/QXSettingCensus.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/ISALReportWriter.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKEntityOperator.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/app/QXNamesByCount.h"
#include "game/camera/QXCameraStageViewController.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

#include <iterator>
#include <string>

namespace
{
// Gathers the names of the entities it is applied to.
class QXSettingCensusNames final : public IZKEntityOperator
{
public:
    bool operateOnEnt(IZKEntity& entity) override
    {
        // The count still excludes this entity here, so the first name gets no separator; entities
        // A and B give "A, B". Incrementing earlier would put a comma before the first name.
        names += (count == 0 ? "" : ", ") + std::string(entity.getName().getStr().c_str());
        ++count;
        return true;
    }

    std::string names;
    unsigned int count = 0;
};

// The camera kinds by type, as camera descriptions name them.
char const* const kQXSettingCensusCameraKinds[] = {"None",      "FirstPerson", "ZooOverview", "StageView",
                                                   "Transition", "AnimalEditor", "MagicMoment"};

// Null when there is no current setting, no camera manager or no active camera, so callers must
// check the result.
ZKCameraBase const* QXSettingCensusActiveCamera(IZKSettingManager const& settings)
{
    IZKSetting* const setting = settings.getSetting();
    IZKBackdropCameraManager const* const cameras = setting != nullptr ? setting->getCameraManager() : nullptr;
    return cameras != nullptr ? cameras->getActiveCamera() : nullptr;
}
} // namespace

// The world and the navigation manager may be null; their report lines are then left out. The
// references and pointers are kept, not copied, so their objects must outlive the census.
QXSettingCensus::QXSettingCensus(IZKUMessageHandler& bus, IZKSettingManager const& settings,
                                 ISALReportWriter& report, ZKHavokPhysicsWorld const* world,
                                 ZKNavigationManager const* navigation)
    : ZKUListener(bus), mSettings(settings), mReport(report), mpWorld(world), mpNavigation(navigation)
{
    bus.subscribeToMessage(ZKAMsg::SettingFullyLoaded, this);
    bus.subscribeToMessage(ZKUIMessageVals::ForceGUIAction, this);
}

QXSettingCensus::~QXSettingCensus()
{
    getMessageHandler().unsubscribeToMessage(ZKUIMessageVals::ForceGUIAction, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SettingFullyLoaded, this);
}

void QXSettingCensus::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingFullyLoaded)
    {
        describeSetting();
        return;
    }
    // Whatever is not SettingFullyLoaded is cast, unchecked, to a property map message. That holds
    // while ForceGUIAction is the other subscription; another message type needs its own branch
    // above this.
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    ZKString const* const action = map ? map->getPropertyPointerConst<ZKString>(kGUIActionToForceToken) : nullptr;
    if (action != nullptr && *action == "AllowInventoryUsageAfterPreRoll")
    {
        describeOpeningFlight();
    }
}

// Without a setting or an entity manager nothing is written, not even the body and navigation
// lines, which don't depend on the entities.
void QXSettingCensus::describeSetting() const
{
    IZKSetting* const setting = mSettings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entities == nullptr)
    {
        return;
    }
    QXSettingCensusNames census;
    entities->operateOnEntities(census);
    std::string line = "Setting entities: " + std::to_string(census.count) + " [" + census.names + "]";
    if (ZKCameraBase const* const camera = QXSettingCensusActiveCamera(mSettings))
    {
        int const type = camera->getCameraType();
        // The type indexes a table of seven names, so it is checked first: 3 prints "StageView",
        // while 7 or a negative value prints as the bare number.
        bool const known = type >= 0 && type < static_cast<int>(std::size(kQXSettingCensusCameraKinds));
        line += std::string("; camera ") + camera->getName().getStr().c_str() + " (" +
                (known ? kQXSettingCensusCameraKinds[type] : std::to_string(type).c_str()) + ")";
    }
    mReport.addReportLine(line.c_str());
    writeBodies();
    if (mpNavigation != nullptr)
    {
        mReport.addReportLine(mpNavigation->describeNavRep().c_str());
    }
}

void QXSettingCensus::describeOpeningFlight() const
{
    ZKCameraBase const* const camera = QXSettingCensusActiveCamera(mSettings);
    // The cast gives null for a camera with another kind of controller, and then no line is
    // written.
    auto const* const controller =
        camera != nullptr ? dynamic_cast<QXCameraStageViewController const*>(camera->getController()) : nullptr;
    if (controller == nullptr)
    {
        return;
    }
    QXCameraStageViewPreRoll const& flight = controller->getPreRoll();
    std::string const name = camera->getName().getStr().c_str();
    // A stage view camera whose flight has not just landed still gets a line, saying there was
    // none.
    std::string const line =
        !flight.hasJustLanded()
            ? "Opening flight: none for " + name
            : "Opening flight: " + name + " from " + flight.getCameraName().getStr().c_str() + ", " +
                  std::to_string(flight.getFrames()) + " frames";
    mReport.addReportLine(line.c_str());
}

void QXSettingCensus::writeBodies() const
{
    if (mpWorld == nullptr || mpWorld->getWorld() == nullptr)
    {
        return;
    }
    QXNamesByCount names;
    for (hkpRigidBody const* body : mpWorld->getWorld()->getRigidBodies())
    {
        char const* const name = body->getName();
        // Bodies with a null or empty name are gathered under "unnamed", so they still show in the
        // list.
        names.add(name != nullptr && *name != 0 ? name : "unnamed");
    }
    std::string const line = "Setting bodies: " + std::to_string(mpWorld->getWorld()->getRigidBodies().size()) +
                             " [" + names.describe() + "]";
    mReport.addReportLine(line.c_str());
}
