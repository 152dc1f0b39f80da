#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "game/gui/screens/QXGUI3DAnimalViewHandlerParams.h"
#include "game/gui/screens/QXGUIListenerBase.h"

#include <memory>

class IZKEntity;
class IZKPropertyMap;
class QXAnimalEditorData;

// Base of the screens that show the viewing pen's animal in 3-D (the editor, the animal info and
// import screens, the exhibit hub, the template cards). It finds the viewed animal in the current
// setting, making it from the pen's instance data when it is not there yet, points the visual
// modifier at it and changes its look; and it tells the editor camera how big the animal is. Every
// appearance operation without a viewed animal does nothing.
class QXGUI3DAnimalViewHandler : public QXGUIListenerBase
{
public:
    static constexpr eAllocBucket kAllocBucketValues = static_cast<eAllocBucket>(4);

    // Subscribes to the view preparer.
    explicit QXGUI3DAnimalViewHandler(QXGUI3DAnimalViewHandlerParams const& params);
    ~QXGUI3DAnimalViewHandler() override;

    virtual bool applyMorphChangeByOption(ZKStringToken const& part, ZKStringToken const& oldOption,
                                          ZKStringToken const& newOption);
    virtual bool applyTextureChangeByOption(ZKStringToken const& part, ZKStringToken const& oldTexture,
                                            ZKStringToken const& newTexture);

    // Written by the view preparer.
    void setViewedAnimal(ZKStringToken const& family, ZKStringToken const& instanceName);
    void setViewedGUID(unsigned int guid) { mGUID = guid; }
    ZKStringToken const& getFamily() const { return mFamily; }
    ZKStringToken const& getInstanceName() const { return mInstanceName; }
    unsigned int getGUID() const { return mGUID; }

    // Finds or makes the viewed animal and makes the visual modifier target it; a pen instance not
    // found leaves no viewed animal.
    void setEntityUsingInstanceName();
    IZKEntity* getEntityInSetting() const { return mpEntity; }
    // Made on first use from the animal's "EditorLayoutData"; null without a viewed animal.
    QXAnimalEditorData* getAnimalEditorData();
    void destroyAnimalEditorData();
    // Forgets the animal, its family and name and its editor data; the GUID stays.
    void clearAllReferencesToEntityInSetting();
    void forceAnimalToRefreshMorphAndTexture();
    void recordActiveMorphPackageName(ZKStringToken const& part, ZKStringToken const& package, float weight);
    void recordActiveTexturePackageName(ZKStringToken const& part, ZKStringToken const& package);
    // Scales the animal and tells the camera its size within its age's range.
    void updateAnimalAndCameraFromScale(float scale);
    // "EntityScale", 1 when absent or without a viewed animal.
    float getCurrentEntityScale() const;
    // A scale outside the range of the animal's age is carried to the same place in that range.
    void correctScaleForAge();
    // Every editor category whose chosen part (or texture) the animal's age, gender or star state no
    // longer allows switches to the first one allowed.
    void correctPartsAndTexturesForAge();
    void matchAllColorIDsFromData(IZKPropertyMap const& source);
    // The animal takes the source's whole look: its identity fields reset, the properties the
    // source lists to copy ("CopyFromTemplateData") and its visual data. Textures and morphs are
    // rebuilt at once when applyNow is set.
    void convertAnimalToMatchAllData(IZKPropertyMap const& source, bool applyNow);
    // Scale, colour-ID colours, attachments, morph weights, texture layers and part selections.
    void convertAnimalToMatchVisualData(IZKPropertyMap const& source, bool applyNow);

protected:
    QXGUI3DAnimalViewHandlerParams const& getParams() const { return mParams; }

private:
    void resetAnimalToDefault();
    // The animal's attachments, morph weights and texture layers follow the source's part
    // selections, read with the animal's own editor data.
    void updateVisualState(IZKPropertyMap const& source);
    void hideAllAttachments();
    void showAttachment(ZKStringToken const& attachment, bool shown);
    void updateCameraScale(float current, float minimum, float maximum);
    void applyOptionAttachment(ZKStringToken const& part, ZKStringToken const& option, bool shown);
    void applyTexturePackage(ZKStringToken const& part, ZKStringToken const& texture, bool active);

    QXGUI3DAnimalViewHandlerParams mParams;
    std::unique_ptr<QXAnimalEditorData> mEditorData;
    IZKEntity* mpEntity = nullptr;
    ZKURefCountedPtr<IZKPropertyMap> mCameraMap;
    ZKStringToken mFamily;
    ZKStringToken mInstanceName;
    unsigned int mGUID = 0;
};
