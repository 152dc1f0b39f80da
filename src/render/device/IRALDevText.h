#pragma once

class ZKUColor;

// The device side of the developer text: strings in screen pixels over the frame.
class IRALDevText
{
public:
    virtual ~IRALDevText() = default;
    virtual bool init(char const* name, unsigned int size, int flags) = 0;
    virtual void shutdown() = 0;
    virtual bool addString(char const* text, ZKUColor const& colour, int x, int y) = 0;
    // True between init and shutdown.
    virtual bool isValid() const = 0;
    virtual bool begin() = 0;
    virtual bool end() = 0;
    virtual bool onDeviceLost() = 0;
    virtual bool onDeviceReset() = 0;
};
