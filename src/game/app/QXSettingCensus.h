#pragma once
#include "core/message/ZKUListener.h"

class ISALReportWriter;
class IZKSettingManager;
class ZKHavokPhysicsWorld;
class ZKNavigationManager;

// Says, each time a setting has fully loaded, which entities it holds and which camera shows it: one
// information line with their number, their names in the order they were made and the camera's
// name and kind, "Setting entities: 2 [Sky, Animal]; camera ExhibitCamera (StageView)"; then, with a
// physics world, the bodies it simulates by name and count, "Setting bodies: 3 [Ground, Rock01 x2]";
// then, with navigation, the graph the setting's entities made. When a stage view lets the tools be
// used, it says how its opening flight went: "Opening flight: ExhibitCamera from PreRollCamera, 61
// frames", or "Opening flight: none for ExhibitCamera".
class QXSettingCensus final : public ZKUListener
{
public:
    QXSettingCensus(IZKUMessageHandler& bus, IZKSettingManager const& settings, ISALReportWriter& report,
                    ZKHavokPhysicsWorld const* world = nullptr, ZKNavigationManager const* navigation = nullptr);
    ~QXSettingCensus() override;
    QXSettingCensus(QXSettingCensus const&) = delete;
    QXSettingCensus& operator=(QXSettingCensus const&) = delete;

    void processMessage(ZKUMessage const& message) override;

private:
    void writeBodies() const;
    void describeSetting() const;
    void describeOpeningFlight() const;

    IZKSettingManager const& mSettings;
    ISALReportWriter& mReport;
    ZKHavokPhysicsWorld const* mpWorld;
    ZKNavigationManager const* mpNavigation;
};
