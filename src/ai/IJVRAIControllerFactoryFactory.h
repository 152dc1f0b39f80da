#pragma once

class IZKControllerFactory;

// Makes a setting's two AI controller factories; the caller owns them.
class IJVRAIControllerFactoryFactory
{
public:
    virtual ~IJVRAIControllerFactoryFactory() = default;
    virtual IZKControllerFactory* createAIControllerFactory() = 0;
    virtual IZKControllerFactory* createSimpleAIControllerFactory() = 0;
};
