/*
 * Keeps and owns the photos in a vector sorted by id, so find can search by halves and getPhotoAt
 * follows id order. Photos are freed on deletion, replacement, clear and destruction. Lookups that
 * miss return the shared null photo, which these methods do not free.
 */
#include "game/photo/QXPhotoRegistry.h"

#include "resource/ZKNullPhoto.h"

#include <algorithm>

QXPhotoRegistry::~QXPhotoRegistry()
{
    clear();
}

std::vector<QXPhotoRegistry::Entry>::iterator QXPhotoRegistry::find(unsigned int id)
{
    auto const found =
        std::lower_bound(mEntries.begin(), mEntries.end(), id,
                         [](Entry const& entry, unsigned int value) { return entry.first < value; });
    // lower_bound stops at the first id not below the wanted one, so that id must still be
    // compared.
    return found != mEntries.end() && found->first == id ? found : mEntries.end();
}

IZKPhoto* QXPhotoRegistry::getPhotoWithID(unsigned int id)
{
    auto const found = find(id);
    return found != mEntries.end() ? found->second : &ZKNullPhoto::kNullPhoto;
}

void QXPhotoRegistry::addPhoto(IZKPhoto* photo)
{
    if (photo == nullptr)
    {
        return;
    }
    unsigned int const id = photo->getId();
    auto const found = find(id);
    if (found != mEntries.end())
    {
        // Adding the object already held must not free it.
        if (found->second != photo)
        {
            delete found->second;
            found->second = photo;
        }
        return;
    }
    // Keeps the order that find relies on: a new 5 goes between 3 and 9.
    mEntries.insert(std::upper_bound(mEntries.begin(), mEntries.end(), id,
                                     [](unsigned int value, Entry const& entry)
                                     { return value < entry.first; }),
                    Entry(id, photo));
}

void QXPhotoRegistry::deletePhoto(unsigned int id)
{
    auto const found = find(id);
    if (found != mEntries.end())
    {
        delete found->second;
        mEntries.erase(found);
    }
}

void QXPhotoRegistry::clear()
{
    for (Entry const& entry : mEntries)
    {
        delete entry.second;
    }
    // Drops the pointers just freed, so a second clear deletes nothing.
    mEntries.clear();
}

IZKPhoto* QXPhotoRegistry::getPhotoAt(unsigned long index)
{
    return index < mEntries.size() ? mEntries[index].second : &ZKNullPhoto::kNullPhoto;
}
