#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "game/photo/IQXCounter.h"
#include "game/photo/QXPhotoFilters.h"
#include "game/setting/QXStoryStarter.h"
#include "logic/IZKProducer.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKGUIManager;
class IZKPhotoCollection;
class IZKPhotoExporter;
class IZKPhotoRegistry;
class QXGUIRankUpdater;
class QXGUIStateMachine;

// The "PhotoBrowser" layout, always listening: the exhibit's photos ("ActivatePhotoBrowser") or the
// zoo's photo gallery ("ActivatePhotoGallery"), a filter's photos on "PhotoAction" with a filter
// id, the album's export, and leaving the gallery for the zoo hub ("PhotoGalleryExited"). The movie
// keeps its own list: the browser never clears it.
class QXGUIPhotoBrowserListener final : public ZKUListener
{
public:
    struct Services
    {
        IZKGUIManager& gui;
        IZKPhotoCollection& photos;
        QXGUIRankUpdater& ranks;
        QXGUIStateMachine& flow;
        IQXCounter const& counter;
        IZKPhotoRegistry& registry;
        IZKPhotoExporter& exporter;
    };

    QXGUIPhotoBrowserListener(IZKUMessageHandler& bus, Services const& services);

    void processMessage(ZKUMessage const& message) override;

private:
    void open();
    void showExhibitPhotos();
    void showGallery();
    void handlePhotoAction(IZKPropertyMap const& action);
    void exportPhoto(unsigned int id);
    void leaveGallery();
    void sendPhotos(QXPhotoFilters::ePhotoFilters filter);
    void sendInt(char const* function, ZKURefCountedPtr<IZKPropertyVector> const& arguments, int value);
    void sendFlag(char const* function, bool value);
    void send(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* arguments);

    Services mServices;
    IZKGUILayout* mpLayout;
    QXPhotoFilters mFilters;
    IZKProducer<IZKPhoto>::Items mScratch;
    QXStoryStarter mStories;
    ZKURefCountedPtr<IZKPropertyVector> mAddPhoto;
    ZKURefCountedPtr<IZKPropertyVector> mContext;
    ZKURefCountedPtr<IZKPropertyVector> mFlag;
    ZKURefCountedPtr<IZKPropertyVector> mTotalSlots;
};
