/*
 * Keeps compressed textures by id and merges loaded ones with those already here. Textures come in
 * through set or load, and both ask shouldInsert first, which applies the renames and destroyed
 * ids noted by updateID and destroy. Notes not used up last until the next prepare, save or load
 * of the current version. The map owns its texture objects, so an entry that is dropped for good
 * has its texture deleted too.
 */
#include "resource/ZKASavableTextureMap.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/IZKStreamReader.h"
#include "resource/IZKStreamWriter.h"
#include "resource/ZKADataBuffer.h"
#include "resource/ZKASavableTexture.h"

#include <algorithm>

ZKASavableTextureMap::~ZKASavableTextureMap()
{
    clear();
}

ZKURefCountedPtr<IZKRTexture> ZKASavableTextureMap::get(unsigned int id)
{
    Textures::iterator const found = mTextures.find(id);
    return found != mTextures.end() ? found->value->getTexture() : nullptr;
}

bool ZKASavableTextureMap::has(unsigned int id) const
{
    return mTextures.find(id) != mTextures.end();
}

// Each note is used once and then erased. The rename comes first, so the destroyed list is
// searched for the new id: with 5 renamed to 9 and 9 destroyed, data arriving as 5 is dropped.
bool ZKASavableTextureMap::shouldInsert(unsigned int& id, bool& changed)
{
    auto const rename = mRenames.find(id);
    if (rename != mRenames.end())
    {
        id = rename->value;
        mRenames.erase(rename);
        changed = true;
    }
    auto const destroyed = std::find(mDestroyed.begin(), mDestroyed.end(), id);
    if (destroyed != mDestroyed.end())
    {
        mDestroyed.erase(destroyed);
        changed = true;
        return false;
    }
    return true;
}

// Data that is not kept is freed here: the caller handed it over.
bool ZKASavableTextureMap::store(unsigned int id, IZKDataBuffer const* data, bool newContent, bool sort)
{
    bool changed = false;
    if (!shouldInsert(id, changed))
    {
        delete data;
        return changed;
    }
    // A load appends entries out of order and sorts at the end, so until then only the unsorted
    // search is reliable. Without it, an id that comes twice in a block could get two entries.
    Textures::iterator const found = sort ? mTextures.find(id) : mTextures.findUnsorted(id);
    if (found == mTextures.end())
    {
        auto* const texture =
            new (kAllocBucketGeneral) ZKASavableTexture(mCompressor, mDecompressor, data, newContent);
        if (texture == nullptr)
        {
            delete data;
            return changed;
        }
        mTextures.insert(id, texture, sort);
    }
    else if (!found->value->hasNewTexture())
    {
        // The texture frees its earlier buffer and owns this one from here on.
        found->value->set(data);
    }
    else
    {
        delete data;
    }
    return changed;
}

bool ZKASavableTextureMap::set(unsigned int id, IZKDataBuffer const* data)
{
    return store(id, data, true, true);
}

void ZKASavableTextureMap::set(unsigned int id, ZKURefCountedPtr<IZKRTexture>& texture)
{
    bool changed = false;
    if (!shouldInsert(id, changed))
    {
        return;
    }
    Textures::iterator const found = mTextures.find(id);
    if (found != mTextures.end())
    {
        found->value->set(texture);
        return;
    }
    auto* const created = new (kAllocBucketGeneral) ZKASavableTexture(mCompressor, mDecompressor, texture);
    if (created != nullptr)
    {
        mTextures.insert(id, created, true);
    }
}

// A texture that is here moves at once; otherwise the rename waits for data from a load. Renaming
// the same old id again replaces the target: 5 to 9 and then 5 to 12 leaves 5 to 12.
void ZKASavableTextureMap::updateID(unsigned int oldId, unsigned int newId)
{
    if (oldId == newId)
    {
        return;
    }
    Textures::iterator const found = mTextures.find(oldId);
    if (found != mTextures.end())
    {
        // Erasing the entry does not delete the texture, so the pointer is kept to insert it again
        // under the new id.
        ZKASavableTexture* const moved = found->value;
        mTextures.erase(found);
        // A texture already under the new id gives way, and is freed with its entry.
        remove(newId);
        mTextures.insert(newId, moved, true);
        return;
    }
    auto const rename = mRenames.find(oldId);
    if (rename != mRenames.end())
    {
        rename->value = newId;
        return;
    }
    mRenames.insert(oldId, newId, true);
}

void ZKASavableTextureMap::destroy(unsigned int id)
{
    Textures::iterator const found = mTextures.find(id);
    if (found != mTextures.end())
    {
        delete found->value;
        mTextures.erase(found);
    }
    // The id is noted even when a texture was here, so that a following load does not bring it
    // back from the saved data.
    mDestroyed.push_back(id);
}

bool ZKASavableTextureMap::remove(unsigned int id)
{
    Textures::iterator const found = mTextures.find(id);
    if (found == mTextures.end())
    {
        return false;
    }
    delete found->value;
    mTextures.erase(found);
    mSubset = true;
    return true;
}

// Pending renames and destroyed ids stay, so a load that follows still applies them.
void ZKASavableTextureMap::clear()
{
    for (auto& entry : mTextures)
    {
        delete entry.value;
    }
    mTextures.clear();
    mDirty = false;
    mSubset = true;
}

bool ZKASavableTextureMap::isDirty()
{
    // mDirty covers notes applied during a load, the entries' own flags cover textures set since
    // the last save.
    return mDirty ||
           std::any_of(mTextures.begin(), mTextures.end(),
                       [](Textures::MapEntry const& entry) { return entry.value->hasNewTexture(); });
}

void ZKASavableTextureMap::prepare()
{
    for (auto& entry : mTextures)
    {
        entry.value->removeTexture();
    }
    forgetFixups();
}

void ZKASavableTextureMap::forgetFixups()
{
    mRenames.clear();
    mDestroyed.clear();
}

void ZKASavableTextureMap::save(IZKStreamWriter& writer)
{
    // Compressing also marks each texture as saved, so isDirty is false once the writing is done.
    for (auto& entry : mTextures)
    {
        entry.value->compress();
    }
    writer.writeUnsignedInt(static_cast<unsigned int>(mTextures.size()));
    for (auto& entry : mTextures)
    {
        IZKDataBuffer const* const data = entry.value->getBuffer();
        // An entry without data is still written, with size 0, so that the count above stays
        // right.
        unsigned int const size = data != nullptr ? data->getSize() : 0;
        writer.writeUnsignedInt(entry.key);
        writer.writeUnsignedInt(size);
        writer.writeBinaryNonSwizzled(data != nullptr ? data->getData() : nullptr, size);
    }
    mDirty = false;
    forgetFixups();
}

void ZKASavableTextureMap::load(IZKStreamReader& reader, IZKGameDataLoaderRegistry&, unsigned int,
                                unsigned int blockVersion)
{
    mSubset = false;
    // Nothing is read from a block of another version, and the pending notes are kept.
    if (blockVersion != kCurrentVersion)
    {
        return;
    }
    // An entry takes at least 8 bytes, so with 80 bytes left room is reserved for at most 10 more,
    // even if count says a million.
    unsigned int const count = reader.readUnsignedInt();
    // A count the block cannot hold is not believed.
    mTextures.reserve(mTextures.size() + std::min(count, reader.getRemainingDataSize() / kEntryHeaderSize));
    bool changed = false;
    for (unsigned int i = 0;
         i < count && !reader.isCorrupt() && reader.getRemainingDataSize() >= kEntryHeaderSize; ++i)
    {
        unsigned int const id = reader.readUnsignedInt();
        unsigned int const size = reader.readUnsignedInt();
        // A size beyond the block's end stops the loading, but the entries read before it are
        // kept.
        if (size > reader.getRemainingDataSize())
        {
            break;
        }
        auto* const data = new (kAllocBucketGeneral) ZKADataBuffer(size, kAllocBucketGeneral);
        if (data == nullptr || data->getSize() != size)
        {
            delete data;
            break;
        }
        reader.readBinaryNonSwizzled(data->getData(), size);
        // store stands on the left so that it runs even when changed is already true.
        changed = store(id, data, false, false) || changed;
    }
    // The sorted lookups elsewhere depend on this, and the breaks above lead here as well.
    mTextures.sort();
    // After an applied rename or destroyed id the map differs from the saved data and has to be
    // saved again.
    mDirty = mDirty || changed;
    forgetFixups();
}
