#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "core/math/ZKURefCountedPtr.h"
#include "ui/IZKGUIManager.h"

#include <map>
#include <vector>

class IRALDevice;
class IZKPropertyMap;
class IZKUResourceManager;
class ZKGUIMouseUpdater;
struct ZKURect;

// The engine's GUI manager: layout files by GUI name from the manager configuration, layouts loaded
// once and kept sorted by depth, the modal stack, full-screen and exclusive-display layouts, and the
// per-frame update, input routing and drawing lists. A CloseGUI takes effect at the next update.
class ZKGUIManager : public IZKGUIManager, public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);
    using Layouts = std::vector<IZKGUILayout*, ZKAllocator<IZKGUILayout*, kAllocBucketUI>>;

    // window is read at every update. config may be null: then only the strap screen is known.
    ZKGUIManager(ZKURect const& window, IRALDevice& device, IZKUMessageHandler& handler,
                 IZKUResourceManager& resources, ZKGUIMouseUpdater& pointers, ZKURefCountedPtr<IZKPropertyMap> config);
    ~ZKGUIManager() override;

    void update() override;
    bool hasPreGameLayerRendering() const override { return !mPreList.empty(); }
    bool hasPostGameLayerRendering() const override { return !mPostList.empty(); }
    void collectPreGameLayerRendering() override;
    void collectPostGameLayerRendering() override;
    void doPreGameLayerRendering() override { drawList(mPreList); }
    void doPostGameLayerRendering() override { drawList(mPostList); }
    void handleSendDataToGUI(ZKUMessage const& message) override;
    void handleKeyboardInputEvent(IALButton const& button, unsigned int player, bool down) override;
    void handleUnicodeCharacterEvent(unsigned int character) override;
    void handleIMEEvent(IIALImeEvent const& event) override;
    IZKGUILayout* findUILayoutByName(ZKStringToken const& name) const override;
    IZKGUILayout* findUILayoutByInternalData(void const* data) const override;
    void precacheAllLayoutData() override;
    void precacheTextLocIDsFromFile(ZKUnicodeString const& file) override;
    void setLocalizedStringManager(ZKUITextLocalizer* localizer) override { mpLocalizer = localizer; }
    IZKUITextLocalizer* getLocalizedStringManager() const override;
    IZKGUILayout* getTopModalLayout() const override { return mpTopModal; }
    bool isPositionOverVisibleLayout(int x, int y) const override;
    bool isPositionOverUIWithProperty(int x, int y, ZKPropertyKey const& key) const override;
    void addLayoutFactory(ZKStringToken const& type, IZKGUILayoutFactory* factory) override;
    bool isObscuringViewOpen() const override { return mpFullScreen != nullptr; }
    void processMessage(ZKUMessage const& message) override;

    // The loaded layout of that name, else the one its layout file makes; null when none can be made.
    virtual IZKGUILayout* loadGUILayout(ZKStringToken const& name);
    // A layout flagged exclusive display became visible or invisible.
    void handleExclusiveDisplayLayoutVisibilityChange(IZKGUILayout* layout, bool visible);

    // The strap screen's folder for a console language; others give "US_ENG" with a line to the
    // console's debug output.
    static char const* strapScreenFolder(unsigned int language);
    Layouts const& getLayouts() const { return mLayouts; }

private:
    void readLayoutFiles(IZKPropertyMap const& config);
    void displayLayout(ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> const& data);
    void hideLayout(ZKStringToken const& name);
    void findNewFullScreen(IZKGUILayout const& closed);
    void recomputeTopModal();
    void showTemporarilyHidden();
    void drawList(Layouts const& list);
    void report(char const* what, ZKUnicodeString const& file, char const* key) const;

    IZKUResourceManager& mResources;
    ZKUITextLocalizer* mpLocalizer = nullptr;
    ZKGUIMouseUpdater& mPointers;
    IRALDevice& mDevice;
    ZKURect const& mWindow;
    std::map<ZKStringToken, IZKGUILayoutFactory*> mFactories;
    Layouts mLayouts;
    Layouts mUpdateList;
    Layouts mTemporarilyHidden;
    Layouts mPreList;
    Layouts mPostList;
    std::map<ZKStringToken, ZKUResourceName> mLayoutFiles;
    std::vector<ZKStringToken, ZKAllocator<ZKStringToken, kAllocBucketUI>> mPendingCloses;
    Layouts mModalStack;
    IZKGUILayout* mpTopModal = nullptr;
    IZKGUILayout* mpFullScreen = nullptr;
    IZKGUILayout* mpExclusive = nullptr;
    bool mUnhiding = false;
    bool mUnhidePending = false;
    bool mDrawingOff = false;
};
