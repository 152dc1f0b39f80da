#pragma once
#include "entity/IZKControllerFactory.h"

class ISALReportWriter;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUTimekeeper;
class ZKASymptomManagerMap;

// Makes the touch-reaction controllers of "TouchReactionController" descriptions, with the animal's
// symptom manager and symptom generator (the description's symptom-spawn keys apply). An animal
// without "BehaviorComponent", "TouchReactionInfo", "BodyPartTranslationTable", "VariableTable" or
// "TouchVariables" gets none, with one report naming it.
class JVRTouchReactionControllerFactory final : public IZKControllerFactory
{
public:
    JVRTouchReactionControllerFactory(IZKUTimekeeper const& time, IZKUGUIDGenerator& guids,
                                      ZKASymptomManagerMap& symptomManagers, IZKErrorHandler& errors,
                                      ISALReportWriter* reports = nullptr)
        : mTime(time), mGUIDs(guids), mSymptomManagers(symptomManagers), mErrors(errors), mpReports(reports)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUTimekeeper const& mTime;
    IZKUGUIDGenerator& mGUIDs;
    ZKASymptomManagerMap& mSymptomManagers;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
};
