#pragma once
#include "resource/IZKPhotoCollection.h"
#include "resource/IZKPhotoRegistry.h"

#include <utility>
#include <vector>

// The photos by ascending id. A photo added under an id already held replaces the old one, which
// is deleted.
class QXPhotoRegistry final : public IZKPhotoRegistry, public IZKPhotoCollection
{
public:
    QXPhotoRegistry() = default;
    ~QXPhotoRegistry() override;
    QXPhotoRegistry(QXPhotoRegistry const&) = delete;
    QXPhotoRegistry& operator=(QXPhotoRegistry const&) = delete;

    IZKPhoto* getPhotoWithID(unsigned int id) override;
    void addPhoto(IZKPhoto* photo) override;
    void deletePhoto(unsigned int id) override;
    void clear() override;
    // The null photo at or past the count.
    IZKPhoto* getPhotoAt(unsigned long index) override;
    unsigned long getPhotoCount() const override { return mEntries.size(); }

private:
    using Entry = std::pair<unsigned int, IZKPhoto*>;

    std::vector<Entry>::iterator find(unsigned int id);

    std::vector<Entry> mEntries;
};
