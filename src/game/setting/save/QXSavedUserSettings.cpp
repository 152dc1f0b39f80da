/*
 * Keeps the chosen locale and the volume in a file of their own that belongs to no save slot. The
 * object is both saver and loader of its block: the plain save and load go through the file
 * serializer, which is given *this and so reaches the overloads that take a stream. mHasLocale
 * remembers whether a locale was chosen or loaded, and only then is one stored.
 */
#include "game/setting/save/QXSavedUserSettings.h"

#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "game/setting/save/IQXSaveGameFileSerializer.h"
#include "resource/IZKAGameDataSerializer.h"
#include "resource/IZKStreamReader.h"
#include "resource/IZKStreamWriter.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAGameUserSettings.h"
#include "sound/IZKSoundManager.h"

#include <cmath>

namespace
{
ZKUnicodeString const& savedUserSettingsFileName()
{
    static ZKUnicodeString const name(u"Locale");
    return name;
}
} // namespace

QXSavedUserSettings::QXSavedUserSettings(IZKAGameDataSerializer& serializer, IQXSaveGameFileSerializer& files,
                                         ZKAGameUserSettings& userSettings, IZKSoundManager* sound)
    : mSerializer(serializer), mFiles(files), mUserSettings(userSettings), mpSound(sound)
{
    mSerializer.registerSaveFile(savedUserSettingsFileName(), kFileSize);
}

void QXSavedUserSettings::set(ZKIdentifier const& locale)
{
    // Choosing the locale already in use writes nothing and leaves mHasLocale as it was.
    if (locale == mUserSettings.getLocale())
    {
        return;
    }
    mUserSettings.setLocale(locale);
    mHasLocale = true;
    save();
}

bool QXSavedUserSettings::save()
{
    return mFiles.write(mSerializer, savedUserSettingsFileName(), kFileSize, kFileVersion, *this);
}

void QXSavedUserSettings::load()
{
    ZKAGameDataLoaderRegistry loaders(false);
    loaders.addLoader(this);
    mFiles.read(mSerializer, savedUserSettingsFileName(), kFileSize, 0, loaders, 1);
}

void QXSavedUserSettings::save(IZKStreamWriter& writer)
{
    // The flag comes first because it tells the reader whether a string follows. The order of
    // flag, optional name and volume must stay the same in the stream overload of load.
    writer.writeBool(mHasLocale);
    if (mHasLocale)
    {
        writer.writeString(mUserSettings.getLocale().getToken().getStr());
    }
    writer.writeFloat(mUserSettings.getVolume());
}

void QXSavedUserSettings::load(IZKStreamReader& reader, IZKGameDataLoaderRegistry&, unsigned int,
                               unsigned int blockVersion)
{
    if (blockVersion < 1)
    {
        return;
    }
    // Everything is read before anything is taken, so a damaged block changes nothing.
    bool const hasLocale = reader.readBool();
    ZKString name;
    if (hasLocale)
    {
        reader.readString(name);
    }
    // A version 1 block ends after the locale, so nothing more may be read from it and the volume
    // in use stays.
    bool const hasVolume = blockVersion >= 2;
    float const volume = hasVolume ? reader.readFloat() : 0.0f;
    // A name that is too long rejects the whole block, including a volume that was read correctly.
    if (reader.isCorrupt() || name.length() >= kLocaleNameCapacity)
    {
        return;
    }
    mHasLocale = hasLocale;
    if (hasLocale)
    {
        mUserSettings.setLocale(ZKIdentifier(ZKStringToken(name)));
    }
    // A volume that is NaN or infinite is dropped while the locale from the same block still
    // counts.
    if (hasVolume && std::isfinite(volume))
    {
        mUserSettings.setVolume(volume);
        if (mpSound != nullptr)
        {
            mpSound->setGlobalVolumeLevel(volume);
        }
    }
}
