#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXRankDisplays.h"
#include "property/value/IZKPropertyVector.h"

class IQXEconomyManager;
class IQXFamilyDataSource;
class IZKGUILayout;
class ZKIdentifier;
class ZKString;
class ZKStringToken;
class ZKUnicodeString;

// Sends the player's economy to any layout the way every screen shows it: the current exhibit's
// rank ("setUserRank"), the keeper rank title ("setKeeperRank"), the tokens available with a delta
// ("setTokenCount") and the family banner ("setAnimalLayoutData"). The family is the one the family
// screens set as current; a missing icon or title reads as empty.
class QXGUIRankUpdater
{
public:
    // currentFamily is read at each send.
    QXGUIRankUpdater(IQXEconomyManager& economy, IQXFamilyDataSource const& families,
                     ZKStringToken const& currentFamily);

    void sendCurrentExhibitRank(IZKGUILayout& layout, QXRankDisplays::eRankDisplayType type);
    void sendKeeperRank(IZKGUILayout& layout, ZKIdentifier const& exhibit);
    void sendTokenCount(IZKGUILayout& layout) { sendTokenCountWithDelta(layout, 0); }
    void sendTokenCountWithDelta(IZKGUILayout& layout, unsigned int delta);
    // Nothing without a current family.
    void sendAnimalLayoutData(IZKGUILayout& layout, ZKUnicodeString const& text);
    void sendLayoutDataWithoutFamily(IZKGUILayout& layout, ZKUnicodeString const& text);
    void sendAnimalLayoutData(ZKStringToken const& family, ZKString const& icon, ZKUnicodeString const& text,
                              IZKGUILayout& layout);

private:
    IQXEconomyManager& mEconomy;
    IQXFamilyDataSource const& mFamilies;
    ZKStringToken const& mCurrentFamily;
    QXRankDisplays mDisplays;
    ZKURefCountedPtr<IZKPropertyVector> mTokens;
    ZKURefCountedPtr<IZKPropertyVector> mLayoutData;
    ZKURefCountedPtr<IZKPropertyVector> mKeeperRank;
};
