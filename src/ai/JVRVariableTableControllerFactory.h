/*
 * Holds an id generator and an error handler by reference for the controllers it makes; the error
 * handler must outlive those controllers too, since they keep the reference.
 */
#pragma once

class IZKController;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class ZKEntityHandle;

// Makes the "SetVariable" controllers of animals, each with a new id.
class JVRVariableTableControllerFactory
{
public:
    JVRVariableTableControllerFactory(IZKUGUIDGenerator& guids, IZKErrorHandler& errors)
        : mGUIDs(guids), mErrors(errors)
    {
    }
    virtual ~JVRVariableTableControllerFactory() = default;

    virtual IZKController* createController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                            IZKPropertyMap& variableTable);

private:
    IZKUGUIDGenerator& mGUIDs;
    IZKErrorHandler& mErrors;
};
