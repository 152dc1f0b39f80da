#pragma once
#include "core/message/ZKUListener.h"
#include "core/platform/ISALReportWriter.h"

class IRALDevice;
class IRALDevText;

// Lines of diagnostic text over the frame, in red, 20 pixels apart from (30, 20) down, through
// the device's text renderer. Lines are printed between begin and end; as a report writer it
// puts any report on the screen.
class ZKRDevText : public ZKUListener, public ISALReportWriter
{
public:
    // Makes the device's text renderer and hears "DeviceLostOrReset".
    ZKRDevText(IZKUMessageHandler& handler, IRALDevice& device);
    ZKRDevText(ZKRDevText const&) = delete;
    ZKRDevText& operator=(ZKRDevText const&) = delete;
    ~ZKRDevText() override;

    void init(char const* font, unsigned int size, int flags);
    void shutdown();
    // Starts a text frame at the top line; false when the device text cannot begin.
    bool begin();
    bool end();
    // Prints nothing (false) outside a text frame or without a valid device text.
    bool printString(char const* text);
    // Prints at a point of the viewport given in unit coordinates ((0, 0) top left, (1, 1) bottom
    // right), lines counted upward from it; the next line of printString does not move.
    bool printStringAt(char const* text, float unitX, float unitY, int linesUp);

    void addReportLine(char const* line) override { printString(line); }
    void addSeparationLine() override;
    void processMessage(ZKUMessage const& message) override;

private:
    static constexpr int kLeftMargin = 30;
    static constexpr int kLineHeight = 20;

    bool mInsideFrame = false;
    IRALDevice& mDevice;
    IRALDevText* mpDevText;
    int mNextY = kLineHeight;
};
