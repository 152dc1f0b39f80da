#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKHighLevelBehaviors.h"

class IZKErrorHandler;
class IZKPropertyMap;
class ISALReportWriter;

// Keeps the animal's "CurrentHighLevelBehavior" and "LastHighLevelBehavior" from the messages
// data sends it: "UpdateHighLevelBehavior" starts a behaviour, "ClearHighLevelBehavior" ends it.
// Both variables live in the animal's own layer; a description that lacks one gets it added there
// (reported), so no write reaches a layer other animals share. With a report writer, each change of
// the current behaviour is one line "AI <animal>: high-level behaviour <name>".
class JVRBehaviorRecorder final : public ZKUListener
{
public:
    JVRBehaviorRecorder(ZKEntityHandle const& entity, IZKPropertyMap& variableTable, IZKUMessageHandler& bus,
                        IZKErrorHandler& errors, ISALReportWriter* reports);
    JVRBehaviorRecorder(JVRBehaviorRecorder const&) = delete;
    JVRBehaviorRecorder& operator=(JVRBehaviorRecorder const&) = delete;

    void processMessage(ZKUMessage const& message) override;

private:
    void setCurrent(ZKHighLevelBehaviors::eHighLevelBehaviors behavior);

    ZKHighLevelBehaviors::eHighLevelBehaviors* mpLast;
    ZKHighLevelBehaviors::eHighLevelBehaviors* mpCurrent;
    ZKEntityHandle mEntity;
    ZKStringToken mWho;
    ISALReportWriter* mpReports;
};
