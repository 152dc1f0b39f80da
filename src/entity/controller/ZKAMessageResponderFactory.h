/*
 * Declares a factory that holds references to an id generator and an error handler but no record
 * of what it made, so one entity may be given several responders.
 */
#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;

// Makes message responders; declines, reporting it, a description without a "responseList"
// operator.
class ZKAMessageResponderFactory final : public IZKControllerFactory
{
public:
    ZKAMessageResponderFactory(IZKUGUIDGenerator& guidGenerator, IZKErrorHandler& errors)
        : mGUIDGenerator(guidGenerator), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDGenerator;
    IZKErrorHandler& mErrors;
};
