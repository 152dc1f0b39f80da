#pragma once
#include "core/message/ZKUListener.h"

class ISALReportWriter;
class IZKSettingManager;
class ZKHavokPhysicsWorld;
class ZKNavigationManager;

// Says, each time a setting has fully loaded, which entities it holds: one information line with
// their number and their names in the order they were made, "Setting entities: 2 [Sky, Animal]";
// then, with a physics world, the bodies it simulates by name and count, "Setting bodies: 3
// [Ground, Rock01 x2]"; then, with navigation, the graph the setting's entities made.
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

    IZKSettingManager const& mSettings;
    ISALReportWriter& mReport;
    ZKHavokPhysicsWorld const* mpWorld;
    ZKNavigationManager const* mpNavigation;
};
