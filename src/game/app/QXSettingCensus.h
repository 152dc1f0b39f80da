#pragma once
#include "core/message/ZKUListener.h"

class ISALReportWriter;
class IZKSettingManager;

// Says, each time a setting has fully loaded, which entities it holds: one information line with
// their number and their names in the order they were made, "Setting entities: 2 [Sky, Animal]".
class QXSettingCensus final : public ZKUListener
{
public:
    QXSettingCensus(IZKUMessageHandler& bus, IZKSettingManager const& settings, ISALReportWriter& report);
    ~QXSettingCensus() override;
    QXSettingCensus(QXSettingCensus const&) = delete;
    QXSettingCensus& operator=(QXSettingCensus const&) = delete;

    void processMessage(ZKUMessage const& message) override;

private:
    IZKSettingManager const& mSettings;
    ISALReportWriter& mReport;
};
