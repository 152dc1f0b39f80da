#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "logic/gamestate/IZKGameStateOperator.h"

class IZKAGameStateOperatorLogger;
class IZKErrorHandler;
class IZKGameStateOperatorComponent;
class IZKPropertyMap;

// Listens for one message type from construction to destruction; each message becomes a property
// map on which the component runs against the tracker. This variant hands over a property-map
// message's own map, and the shared empty map for any other message. Without a component or a
// tracker nothing runs. Owns its component and its logger.
class ZKAMessageGameStateOperator : public ZKUListener, public IZKGameStateOperator
{
public:
    ZKAMessageGameStateOperator(IZKUMessageHandler& handler, unsigned int messageTypeId,
                                ZKIdentifier const& operatorId, IZKGameStateOperatorComponent* component,
                                IZKAGameStateOperatorLogger* logger, IZKErrorHandler& errors);
    ~ZKAMessageGameStateOperator() override;

    void setTracker(IZKGameStateTracker* tracker) override { mpTracker = tracker; }
    void processMessage(ZKUMessage const& message) override;
    // Null for a message whose class does not carry what the variant reads: such messages are
    // ignored, and reported the first time.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getPropertyMapForMessage(ZKUMessage const& message) const;

    ZKIdentifier const& getOperatorId() const { return mOperatorId; }

private:
    void reportWrongMessageClass(unsigned int messageTypeId);

    IZKGameStateOperatorComponent* mpComponent;
    IZKGameStateTracker* mpTracker = nullptr;
    IZKAGameStateOperatorLogger* mpLogger;
    ZKIdentifier mOperatorId;
    IZKErrorHandler& mErrors;
    bool mReportedWrongClass = false;
};
