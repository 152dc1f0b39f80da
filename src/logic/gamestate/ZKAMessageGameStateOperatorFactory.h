#pragma once
#include "logic/gamestate/IZKGameStateOperatorFactory.h"

class IZKAGameStateOperatorLogger;
class IZKErrorHandler;
class IZKGameStateOperatorComponent;
class IZKGameStateOperatorComponentFactory;
class IZKUMessageHandler;
class ZKIdentifier;

// Builds the operator of a description: "MessageTypeId", "OperatorID" and the component that the
// component factory makes of "OperatorComponent", with a logger of its own. The variant is
// createMessageOperator's: this factory makes ZKAMessageGameStateOperator.
class ZKAMessageGameStateOperatorFactory : public IZKGameStateOperatorFactory
{
public:
    ZKAMessageGameStateOperatorFactory(IZKUMessageHandler& handler,
                                       IZKGameStateOperatorComponentFactory& componentFactory,
                                       IZKErrorHandler& errors)
        : mHandler(handler), mComponentFactory(componentFactory), mErrors(errors)
    {
    }

    IZKGameStateOperator*
    createOperator(ZKURefCountedConstPtr<IZKPropertyMap> const& description) const override;
    virtual IZKGameStateOperator* createMessageOperator(IZKUMessageHandler& handler,
                                                        unsigned int messageTypeId,
                                                        ZKIdentifier const& operatorId,
                                                        IZKGameStateOperatorComponent* component,
                                                        IZKAGameStateOperatorLogger* logger) const;

protected:
    IZKErrorHandler& getErrorHandler() const { return mErrors; }

private:
    IZKUMessageHandler& mHandler;
    IZKGameStateOperatorComponentFactory& mComponentFactory;
    IZKErrorHandler& mErrors;
};
