/*
 * Turns physics impacts and hand strikes into one-time contact sounds. Both kinds of message end
 * in triggerSoundForCollision(), which filters the contact, finds a material for each side, builds
 * the event name from them and plays it on an emitter from the pool. The list of recent pairs
 * links the calls: a played contact adds its pair, later contacts are checked against it, and
 * update() has to run each frame to let the pairs expire.
 */
#include "game/sound/QXSoundContactMgr.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundEmitterManager.h"

#include <cstdio>
#include <cstring>

namespace
{
ZKUPropertyEnumDesc const& materials()
{
    return ZKUPropertyTraits<eZKSoundSurfaceType>::getEnumDesc();
}

char const* surfaceName(eZKSoundSurfaceType surface)
{
    ZKUPropertyEnumDesc::EnumValue const* const entry = materials().findEntryFromEnumValue(surface);
    return entry != nullptr ? entry->name : "";
}

// The order of the two entities does not matter, because a repeated contact may report its parties
// the other way round.
bool holds(std::pair<ZKEntityHandle, ZKEntityHandle> const& pair, unsigned int a, unsigned int b)
{
    unsigned int const first = pair.first.getGUID();
    unsigned int const second = pair.second.getGUID();
    return (first == a && second == b) || (first == b && second == a);
}
} // namespace

QXSoundContactMgr::QXSoundContactMgr(IZKUMessageHandler& bus, IZKSoundManager&, IZKSoundEmitterManager& emitters,
                                     IZKSettingManager& settings, IZKUTimekeeper const& timekeeper,
                                     IZKErrorHandler& errors)
    : ZKUListener(bus), mEmitters(emitters), mSettings(settings), mTimekeeper(timekeeper), mErrors(errors),
      mImpactForceParameter("Collision_ImpactForce"), mHandCollisionSwitch("HandCollision")
{
    // The limit test lets a ninth pair in before it blocks, so room for one more than the limit
    // avoids a reallocation.
    mRecentPairs.reserve(kMaxRecentPairs + 1);
    bus.subscribeToMessage(ZKUMsg::CollisionDetected, this);
    bus.subscribeToMessage(QXMessageTypes::SoundImpact, this);
}

QXSoundContactMgr::~QXSoundContactMgr()
{
    getMessageHandler().unsubscribeToMessage(ZKUMsg::CollisionDetected, this);
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::SoundImpact, this);
}

void QXSoundContactMgr::update()
{
    mPairTimer += mTimekeeper.getFrameDeltaInSeconds();
    // One pair goes per elapsed lifetime, not each pair at its own age. Pairs added at 0.0 and 0.1
    // seconds leave at about 0.5 and 1.0 seconds. New pairs are appended, so the front one is the
    // oldest.
    if (mPairTimer > kPairLifetime)
    {
        if (!mRecentPairs.empty())
        {
            mRecentPairs.erase(mRecentPairs.begin());
        }
        mPairTimer = 0.0f;
    }
}

void QXSoundContactMgr::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKUMsg::CollisionDetected)
    {
        auto const& collision = static_cast<ZKUMsgCollision const&>(message);
        if (collision.getCollisionType() != ZKUMsgCollision::kCollisionImpact)
        {
            return;
        }
        ZKUMsgCollision::CollisionEntityData const& a = collision.getFirstParty();
        ZKUMsgCollision::CollisionEntityData const& b = collision.getSecondParty();
        // The empty property marks this as a physical impact, which makes the force count both for
        // the filter and for the sound.
        triggerSoundForCollision(a.mEntity, b.mEntity, static_cast<eZKSoundSurfaceType>(a.mSurfaceSound),
                                 static_cast<eZKSoundSurfaceType>(b.mSurfaceSound), collision.getContactPoint(),
                                 collision.getNormal(), ZKStringToken(), collision.getImpact());
    }
    else if (message.getTypeId() == QXMessageTypes::SoundImpact && message.isPropertyMapMessage())
    {
        handleSoundImpactMessage(message);
    }
}

void QXSoundContactMgr::handleSoundImpactMessage(ZKUMessage const& message)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    IZKPropertyMap const& data = *map;
    ZKUTransform const& click = data.getZKUTransform(kClickTransformToken, ZKUTransform::identity());
    ZKUVector3 direction;
    click.getAxisForward(direction);
    IZKSetting const* const setting = mSettings.getSetting();
    // Without a current setting there is no world to search, and the struck side is then described
    // by its surface type alone.
    IZKEntityMgr* const world = setting != nullptr ? setting->getEntityManager() : nullptr;
    unsigned int const guid = data.getUnsignedInt(kGUIDToken, 0u);
    ZKEntityHandle const b(world != nullptr ? world->getEntityByGUID(guid) : nullptr, world);
    auto const surfaceB = data.getPropertyConst<eZKSoundSurfaceType>(kSoundSurfaceTypeToken, kSoundSurfaceTypeSilent);
    // The hand has no entity, so its side of the pair is an empty handle. Striking the same object
    // again while that pair is held is therefore muted like any repeated contact.
    triggerSoundForCollision(ZKEntityHandle(), b, kSoundSurfaceTypeHand, surfaceB, click.getTranslation(), direction,
                             data.getStringToken(kSoundImpactPropertyToken, ZKStringToken()),
                             data.getFloat(kSwipeMagnitudeToken, 0.0f));
}

// The pair is recorded only once a sound has been emitted. A contact dropped for a silent
// material, an overlong name or an empty pool does not mute the next one between the same
// entities.
void QXSoundContactMgr::triggerSoundForCollision(ZKEntityHandle const& a, ZKEntityHandle const& b,
                                                 eZKSoundSurfaceType surfaceA, eZKSoundSurfaceType surfaceB,
                                                 ZKUVector3 const& point, ZKUVector3 const& direction,
                                                 ZKStringToken const& impactProperty, float force)
{
    if (shouldIgnoreThisCollision(a, b, impactProperty, force))
    {
        return;
    }
    Material const materialA = getSoundImpactMaterial(a, surfaceA);
    Material const materialB = getSoundImpactMaterial(b, surfaceB);
    // An empty name comes from a surface value without an enum entry and is treated like silence.
    // Leaving here, before an emitter is requested, keeps soundless contacts from using up the
    // pool.
    if (*materialA.name == '\0' || *materialB.name == '\0' || std::strcmp(materialA.name, "Silent") == 0 ||
        std::strcmp(materialB.name, "Silent") == 0)
    {
        return;
    }
    char name[kMaxNameLength + 1];
    // Ordering by value gives both directions of a contact the same event: values 3 and 7 put the
    // material with 7 first, whichever side reports it. On a tie the first party stays first.
    bool const aFirst = materialA.value >= materialB.value;
    if (!createSoundName(aFirst ? materialA.name : materialB.name, aFirst ? materialB.name : materialA.name,
                         name))
    {
        return;
    }
    IZKSoundEmitter* const emitter = mEmitters.getOneUseSoundEmitter();
    if (emitter == nullptr)
    {
        reportPoolExhausted();
        return;
    }
    // A strike with an impact property selects its sound by that switch; otherwise the force
    // drives the impact parameter. Either is sent before emitSound(), as are position and
    // direction, so that they are in place when the event starts.
    if (!impactProperty.empty())
    {
        emitter->sendSoundPropertyValueToSoundMgr(mHandCollisionSwitch, impactProperty);
    }
    else
    {
        emitter->sendSoundPropertyValueToSoundMgr(mImpactForceParameter, force);
    }
    emitter->setWorldPos(point);
    emitter->setFacingDir(direction);
    emitter->emitSound(ZKStringToken(name));
    // The timer also runs while the list is empty. Restarting it here gives the first pair its
    // full lifetime instead of whatever was left of the current half second.
    if (mRecentPairs.empty())
    {
        mPairTimer = 0.0f;
    }
    mRecentPairs.emplace_back(a, b);
}

bool QXSoundContactMgr::shouldIgnoreThisCollision(ZKEntityHandle const& a, ZKEntityHandle const& b,
                                                  ZKStringToken const& impactProperty, float force) const
{
    // This blocks at nine held pairs, not eight: with eight, one more contact may still sound.
    if (mRecentPairs.size() > kMaxRecentPairs)
    {
        return true;
    }
    for (Pair const& pair : mRecentPairs)
    {
        if (holds(pair, a.getGUID(), b.getGUID()))
        {
            return true;
        }
    }
    // The force threshold drops weak contacts such as 0.005, but a strike that carries an impact
    // property passes whatever its force.
    return impactProperty.empty() && force <= kMinimumForce;
}

// A surface type's name orders by the surface type itself, without looking the name up.
QXSoundContactMgr::Material QXSoundContactMgr::getSoundImpactMaterial(ZKEntityHandle const& entity,
                                                                      eZKSoundSurfaceType surface)
{
    IZKEntity const* const live = entity.getConst();
    ZKString const* const material = live != nullptr ? mSoundData.getSoundMaterial(*live) : nullptr;
    if (material != nullptr && !material->empty())
    {
        // Material keeps a pointer to the name and no copy, so it is meant for use within the
        // current contact only.
        return Material{material->c_str(), materialValue(material->c_str())};
    }
    char const* const name = surfaceName(surface);
    return Material{name, *name != '\0' ? static_cast<int>(surface) : 0};
}

// A name that is no surface type counts as "Silent"'s value, 0; it is reported once.
int QXSoundContactMgr::materialValue(char const* material)
{
    if (ZKUPropertyEnumDesc::EnumValue const* const entry = materials().findEntryFromEnumName(material))
    {
        return entry->value;
    }
    // insert() tells whether the name is new to the set, so an unknown material that keeps
    // colliding is reported a single time.
    if (mReportedMaterials.insert(material).second)
    {
        ZKString text;
        text.printf("Contact sounds: sound material \"%s\" is no surface type; it orders as \"Silent\"", material);
        mErrors.report(text.c_str());
    }
    return 0;
}

bool QXSoundContactMgr::createSoundName(char const* a, char const* b, char (&name)[kMaxNameLength + 1])
{
    // snprintf returns the length the whole name would need, even when it had to cut it, so the
    // test below detects truncation. The fixed parts take 16 characters, which leaves 183 for the
    // two materials together. A negative result, an encoding error, is refused as well.
    int const length = std::snprintf(name, sizeof name, "Play_Collision_%s_%s", a, b);
    if (length >= 0 && static_cast<unsigned long>(length) <= kMaxNameLength)
    {
        return true;
    }
    ZKString text;
    text.printf("Contact sounds: the event for \"%s\" on \"%s\" is longer than %lu characters; not played", a, b,
                kMaxNameLength);
    mErrors.report(text.c_str());
    return false;
}

// At most once a second: a pile-up empties the pool for many frames.
void QXSoundContactMgr::reportPoolExhausted()
{
    float const now = mTimekeeper.getTimeSinceStartup();
    // The time starts at -1, which means nothing has been reported yet, so the first report goes
    // out even within the first second after startup.
    if (mLastPoolReport >= 0.0f && now - mLastPoolReport < 1.0f)
    {
        return;
    }
    mLastPoolReport = now;
    mErrors.report("Contact sounds: no one-time emitter free; contact not played");
}
