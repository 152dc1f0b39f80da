/*
 * Stands in for a render device without drawing anything. The calls that mark the order of a frame
 * or of the device's life pass through note() into one list in the order they arrive, and the
 * answers come from public fields that a test may change at any time between calls. Three create
 * calls hand over an object the test has planted, and the other create calls return null. The
 * viewport and the black flag are kept and read back, while the remaining methods do nothing or
 * give a fixed answer.
 */
#pragma once
// A render device that records the calls the renderer makes and answers as a test sets it up.
#include "core/string/StringToEnumConverter.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALResult.h"

#include <string>
#include <utility>
#include <vector>

class FakeRALDevice : public IRALDevice
{
public:
    // What the device answers.
    unsigned int initResult = kRALResultOK;
    bool capsResult = true;
    unsigned int pingResult = kRALResultOK;
    bool resetResult = true;
    // Names in call order. Draws, buffer binding, viewport changes and syncs are left out, so an
    // expected sequence need not list them.
    std::vector<std::string> calls;
    // Off, the calls are not noted, so that a benchmark's device keeps no growing record.
    bool recording = true;
    // Counted apart from the calls, since every draw makes them.
    int syncs = 0;
    // Each switch of the vsync override, in order (true: presented without waiting).
    std::vector<bool> vsyncOverrides;
    // Where the device's last calls and its destruction are told, so a test can follow them past its
    // owner's end.
    std::vector<std::string>* lastWords = nullptr;

    // The vector behind lastWords must outlive the device, because it is written to here. If the
    // owner shuts the device down first, it reads "shutdown", "destroyed".
    ~FakeRALDevice() override
    {
        if (lastWords != nullptr)
        {
            lastWords->push_back("destroyed");
        }
    }

    // Handed out once by the create calls, then null.
    IRALShapeDraw* shapeDraw = nullptr;
    IRALDevText* devText = nullptr;
    IRALEffect* effect = nullptr;

    // The exchange returns the planted pointer and nulls the field in one step, so a second call
    // cannot give the same object to two owners. An object nobody asked for stays with the test,
    // since the destructor does not delete it.
    IRALShapeDraw* createShapeDraw() override { return std::exchange(shapeDraw, nullptr); }
    IRALDevText* createDevText() override { return std::exchange(devText, nullptr); }
    IRALVertexDescription* createVertexDescription() override { return nullptr; }
    IRALVertexBuffer* createVertexBuffer() override { return nullptr; }
    IRALIndexBuffer* createIndexBuffer() override { return nullptr; }
    IRALMesh* createMesh(unsigned int, unsigned int, IRALVertexDescription const*, unsigned short,
                         bool) override
    {
        return nullptr;
    }
    IRALTexture* createTexture() override { return nullptr; }
    IRALRenderTarget* createRenderTarget() override { return nullptr; }
    IRALTextureLoader* createTextureLoader() override { return nullptr; }
    IRALEffect* createEffect() override { return std::exchange(effect, nullptr); }
    IRALFogApplier* createFogApplier() override { return nullptr; }
    RALDirectionalLight* createDirectionalLight(ZKUVector3 const&) override { return nullptr; }
    RALPointLight* createPointLight(ZKUVector3 const&, float, float, float) override { return nullptr; }
    RALSpotLight* createSpotLight(ZKUVector3 const&, ZKUVector3 const&, float, float, float, float,
                                  float) override
    {
        return nullptr;
    }
    // The reference points into this device and is valid only while the device lives.
    StringToEnumConverter const& getStringToEnumConverter() const override { return mConverter; }
    IRALShadowMap* createShadowMap() override { return nullptr; }
    IRALScreenBlur* createScreenBlur() override { return nullptr; }
    void clearBuffers(bool, bool, bool, ZKUColor const&, float, unsigned long) override
    {
        note("clear");
    }
    unsigned int init(WALWindow const*, RALSetupInfo&, bool) override
    {
        // Noted before the answer is given, so a failing init shows up in the calls too.
        note("init");
        return initResult;
    }
    void shutdown() override
    {
        note("shutdown");
        // Told here as well as in calls, which dies with the device. This happens even with
        // recording off.
        if (lastWords != nullptr)
        {
            lastWords->push_back("shutdown");
        }
    }
    bool fillDeviceCaps(RALDeviceCaps& caps) override
    {
        // The caps are filled in whatever capsResult says, so a caller has to look at the result
        // and not at the values.
        caps = RALDeviceCaps{1, 4, 1024, 1024, false, true, false, true};
        return capsResult;
    }
    bool checkDepthAndStencilFormatSupport(unsigned int, unsigned int, eRALSurfaceFormat) override
    {
        return true;
    }
    eRALSurfaceFormat getDepthAndStencilFormat() override { return static_cast<eRALSurfaceFormat>(22); }
    unsigned int ping() override
    {
        note("ping");
        // Read afresh on each call, so a test can change the answer between two pings.
        return pingResult;
    }
    bool reset() override
    {
        note("reset");
        return resetResult;
    }
    void* getBackBuffer() override { return nullptr; }
    void setViewport(RALViewport const& viewport) override { mViewport = viewport; }
    void getViewport(RALViewport& viewport) const override { viewport = mViewport; }
    bool beginScene() override
    {
        note("beginScene");
        return true;
    }
    bool endScene() override
    {
        note("endScene");
        return true;
    }
    bool flip(ZKURect* source, ZKURect* destination) override
    {
        // One rectangle is enough for the longer text; plain "flip" means both were null. The
        // rectangles themselves are not kept.
        note(source == nullptr && destination == nullptr ? "flip" : "flip with rectangles");
        return true;
    }
    void resetDeviceStates() override { note("resetDeviceStates"); }
    void syncDeviceStates() override { ++syncs; }
    void setTransformWorld(ZKUTransform const&) override { note("world"); }
    void setTransformView(ZKUTransform const&) override { note("view"); }
    void setTransformProj(ZKUTransform const&) override { note("proj"); }
    void setStateReadZ(bool) override {}
    void setStateWireframe(bool) override {}
    bool getStateWireframe() const override { return false; }
    void setGlobalAmbient(ZKUColor const&) override {}
    void getGlobalAmbient(ZKUColor&) override {}
    void lightEnable(unsigned int, bool) override {}
    void drawIndexedPrim(eRALDrawPrimitive, int, unsigned int, unsigned int, unsigned int,
                         unsigned int) override
    {
    }
    void drawPrim(eRALDrawPrimitive, unsigned int, unsigned int) override {}
    void evictUnusedResources() override {}
    void clearActiveLights() override {}
    void bindTexture(unsigned int, IRALTexture*) override {}
    // A caller that loops over the returned count runs its body once.
    int beginMainPasses() override { return 1; }
    void beginMainPass(int) override {}
    void endMainPass() override {}
    void endMainPasses() override {}
    // Appended whether or not recording is on, and also when the value repeats the last one.
    void setVsyncOverrideDisable(bool disable) override { vsyncOverrides.push_back(disable); }
    bool setFullscreen(bool) override { return true; }
    void setBlack(bool black) override { mBlack = black; }
    bool getBlack() const override { return mBlack; }
    IRALFogInfo* createFogInfo() override { return nullptr; }

private:
    void note(char const* call)
    {
        if (recording)
        {
            calls.push_back(call);
        }
    }

    StringToEnumConverter mConverter;
    RALViewport mViewport;
    bool mBlack = false;
};
