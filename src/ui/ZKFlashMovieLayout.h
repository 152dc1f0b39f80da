#pragma once
#include "core/string/ZKUnicodeString.h"
#include "flashkit/GFxRenderConfig.h"
#include "ui/ZKFlashMovieData.h"
#include "ui/ZKGUILayout.h"

class GFxLoader;
class IZKUResourceManager;
class IZKUTimekeeper;
class ZKFlashToGameInterpreter;

// A layout showing one movie. The movie is loaded while the layout is visible or active (and kept
// when "GUIMovieUnloadsWhenInactive" is false). Opening calls the queued initializers and
// "initialize"(widescreen, width, height); closing asks the movie with "requestStop" and completes
// at the update after the movie answered "closeMe". A layout without a movie closes at once.
class ZKFlashMovieLayout : public ZKGUILayout
{
public:
    using InputActions = ZKFlashMovieData::InputActions;
    // The curve tolerance a configuration may set, in pixels.
    static constexpr float kMinCurvePixelError = 0.000001f;
    static constexpr float kMaxCurvePixelError = 1000000.0f;

    ZKFlashMovieLayout(ZKStringToken const& name, ZKPropertyMapFactory const& maps, IZKUMessageHandler& handler,
                       ZKGUIManager& manager, IZKUTimekeeper const& timekeeper, ZKFlashToGameInterpreter& interpreter,
                       GFxLoader& loader, GFxRenderConfig const& renderConfig,
                       ZKURefCountedPtr<IZKPropertyVector> initParams);
    ~ZKFlashMovieLayout() override;

    void setVisible(bool visible) override;
    bool isVisible() const override;
    void setActive(bool active) override;
    bool isPointOverUI(int x, int y) const override;
    void open() override;
    void close() override;
    bool updateLogic(ZKURect const& window) override;
    void updateUserInput(ZKGUIMouseUpdater& pointers) override;
    bool askIfMovieWillDisplay() const override;
    void draw() override;
    void handleKeyboardInputEvent(IALButton const&, unsigned int, bool) override {}
    void handleUnicodeCharacterEvent(unsigned int character) override;
    void handleIMEEvent(IIALImeEvent const&) override {}
    void sendCommand(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* args) override;
    void sendCommand(ZKString const& function, ZKURefCountedPtr<IZKPropertyVector> const* args) override;
    void setLayoutData(ZKURefCountedPtr<IZKPropertyMap> data, std::vector<ZKPropertyKey>& ignored) override;
    bool hasInternalData(void const* data) const override;
    void onModalActivation() override;
    // The general keys, then "GUIFlashData" (false without it) and the input-action file.
    virtual bool loadFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> file, IZKGUIManager& manager,
                                     IZKUResourceManager& resources);
    using ZKGUILayout::loadFromPropertyMap;

    // The movie called "closeMe".
    void setReadyToClose() { setReadyToCloseFlag(true); }
    bool usesRealTime() const { return mUsesRealTime; }
    void setTimekeeper(IZKUTimekeeper const& timekeeper) { mpTimekeeper = &timekeeper; }
    bool hasMovie() const { return mpMovie != nullptr && mpMovie->isLoaded(); }
    // Null while no movie is loaded.
    GFxMovieView* getMovieView() const { return hasMovie() ? mpMovie->getMovieView() : nullptr; }
    InputActions const& getInputActions() const { return mInputActions; }
    // The factory's, unless the layout's "FlashMaxCurvePixelError" is above 0.
    float getMaxCurvePixelError() const { return mRenderConfig->GetMaxCurvePixelError(); }
    // Within kMinCurvePixelError ... kMaxCurvePixelError; a value that is no number gives fallback.
    static float clampCurvePixelError(float error, float fallback);

private:
    void checkForLoadingFlashMovie(bool force);
    bool loadMovie();
    void runInitializers();
    void readInputActions(IZKUResourceManager& resources, ZKUnicodeString const& file);

    ZKFlashToGameInterpreter& mInterpreter;
    GFxLoader& mLoader;
    GPtr<GFxRenderConfig> mRenderConfig;
    IZKUTimekeeper const* mpTimekeeper;
    ZKStringToken mMovieFile;
    InputActions mInputActions;
    ZKFlashMovieData* mpMovie = nullptr;
    ZKURefCountedPtr<IZKPropertyVector> mInitParams;
    float mBackgroundAlpha = 0.0f;
    float mPlaySpeed = 1.0f;
    bool mUnloadsWhenInactive = true;
    bool mUsesRealTime = false;
};
