/*
 * Draws symptoms for one animal at random from its list and keeps the ones showing until they are
 * cured or cleared. A draw filters the list with isCandidate and passes the rest to
 * pickWeightedRandom, which answers with kNullSymptom when nothing is left, so callers test for
 * that before storing. Symptoms are told apart by address: mActive and mMagicMoment point at
 * entries of the list made in the constructor. Single removals go through removeActive, which also
 * starts the healing requested by setHealWhenCured once the last symptom is gone.
 */
#include "entity/gameplay/ZKASymptomManager.h"

#include "core/math/ZKUVector3.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"

#include <algorithm>

ZKASymptomManager::ZKASymptomManager(IZKUMessageHandler& handler, IZKPropertyVector const* symptomList,
                                     IZKEntity const& animal, unsigned int maxSymptoms)
    : mSymptoms(ZKASymptomFactory().createSymptomVector(symptomList)), mAnimal(animal),
      mMaxSymptoms(maxSymptoms), mInvoker(handler, animal.getId())
{
    mActive.reserve(maxSymptoms);
}

ZKASymptomManager::~ZKASymptomManager()
{
    ZKASymptomFactory().destroySymptomVector(mSymptoms);
}

void ZKASymptomManager::generateSymptom()
{
    if (mDisabled > 0 || mMagicMoment != &kNullSymptom || mActive.size() >= mMaxSymptoms)
    {
        return;
    }
    // With a maximum of 10 and 9 showing, 9 + 1 == 10, so the last place goes to a major symptom
    // or stays empty; before that, either type can be drawn.
    ZKASymptom const& drawn = generateRandomSymptomOfType(mActive.size() + 1 == mMaxSymptoms ? Major : Any);
    if (&drawn == &kNullSymptom)
    {
        return;
    }
    if (drawn.requiresMagicMoment)
    {
        mMagicMoment = &drawn;
        startHealing();
    }
    mActive.push_back(&drawn);
}

ZKASymptom const& ZKASymptomManager::generateMagicMomentSymptom()
{
    // A symptom already under treatment is returned again, not replaced. Unlike generateSymptom,
    // this does not start healing.
    if (mMagicMoment == &kNullSymptom)
    {
        ZKASymptom const& drawn = generateRandomSymptomOfType(Major);
        if (&drawn != &kNullSymptom)
        {
            mMagicMoment = &drawn;
            mActive.push_back(&drawn);
        }
    }
    return *mMagicMoment;
}

unsigned long ZKASymptomManager::giveMaxMinorSymptoms()
{
    clearAllSymptoms();
    while (mActive.size() < mMaxSymptoms)
    {
        // A drawn symptom and others on its bone drop out of the next draw, so the loop ends: a
        // maximum of 10 with minor symptoms on 4 bones gives 4.
        ZKASymptom const& drawn = generateRandomSymptomOfType(Minor);
        if (&drawn == &kNullSymptom)
        {
            break;
        }
        mActive.push_back(&drawn);
    }
    return mActive.size();
}

void ZKASymptomManager::cureAMinorSymptom()
{
    SymptomVector minors;
    std::copy_if(mActive.begin(), mActive.end(), std::back_inserter(minors),
                 [](ZKASymptom const* s) { return !s->requiresMagicMoment; });
    if (!minors.empty())
    {
        removeActive(*minors[static_cast<unsigned long>(mRandom.chooseIndex(minors.size()))]);
    }
}

void ZKASymptomManager::clearSymptom(ZKASymptom const& symptom)
{
    if (mMagicMoment == &symptom)
    {
        mMagicMoment = &kNullSymptom;
    }
    removeActive(symptom);
}

void ZKASymptomManager::clearMagicMomentSymptom()
{
    // Bound before the reset, so it still refers to the treated symptom. With none treated it is
    // the null symptom, which is not in mActive, and removeActive does nothing.
    ZKASymptom const& treated = *mMagicMoment;
    mMagicMoment = &kNullSymptom;
    removeActive(treated);
}

void ZKASymptomManager::clearAllSymptoms()
{
    mActive.clear();
    mMagicMoment = &kNullSymptom;
    mHealWhenCured = false;
}

void ZKASymptomManager::setDisabled(bool disabled)
{
    // Two trues and one false leave 1, still disabled. A false at 0 stays at 0, so a surplus one
    // does not cancel a later true.
    mDisabled = disabled ? mDisabled + 1 : std::max(mDisabled - 1, 0);
}

ZKASymptom const& ZKASymptomManager::getSymptom(ZKUVector3 const& point) const
{
    if (mMagicMoment != &kNullSymptom)
    {
        return *mMagicMoment;
    }
    ZKASymptom const* nearest = &kNullSymptom;
    float best = 0.0f;
    for (ZKASymptom const* symptom : mActive)
    {
        float const distance = symptom->getDistance(mAnimal, point);
        // The null test lets the first symptom in whatever its distance, since best starts at 0;
        // on a tie the earlier one stays.
        if (nearest == &kNullSymptom || distance < best)
        {
            nearest = symptom;
            best = distance;
        }
    }
    return *nearest;
}

ZKASymptom const& ZKASymptomManager::pickWeightedRandom(SymptomVector const& candidates,
                                                        IZKURandom const& random)
{
    if (candidates.empty())
    {
        return kNullSymptom;
    }
    // Summed wide: weights come from data and many of them must not wrap.
    unsigned long long total = 0;
    for (ZKASymptom const* symptom : candidates)
    {
        total += symptom->weight;
    }
    long long r = random.chooseIndex(static_cast<unsigned long>(total));
    for (ZKASymptom const* symptom : candidates)
    {
        r -= symptom->weight;
        if (r <= 0)
        {
            return *symptom;
        }
    }
    return *candidates.back();
}

ZKASymptom const& ZKASymptomManager::generateRandomSymptomOfType(eSymptomType type) const
{
    SymptomVector candidates;
    std::copy_if(mSymptoms->begin(), mSymptoms->end(), std::back_inserter(candidates),
                 [&](ZKASymptom const* s) { return isCandidate(*s, type); });
    return pickWeightedRandom(candidates, mRandom);
}

bool ZKASymptomManager::isCandidate(ZKASymptom const& symptom, eSymptomType type) const
{
    if ((type == Minor && symptom.requiresMagicMoment) || (type == Major && !symptom.requiresMagicMoment) ||
        std::find(mActive.begin(), mActive.end(), &symptom) != mActive.end())
    {
        return false;
    }
    // A major symptom may share a bone with an active one; for Minor and Any a taken bone rules
    // the symptom out.
    return type == Major ||
           std::none_of(mActive.begin(), mActive.end(),
                        [&](ZKASymptom const* s) { return s->boneName == symptom.boneName; });
}

void ZKASymptomManager::removeActive(ZKASymptom const& symptom)
{
    auto const found = std::find(mActive.begin(), mActive.end(), &symptom);
    if (found == mActive.end())
    {
        return;
    }
    mActive.erase(found);
    if (mHealWhenCured && mActive.empty())
    {
        // Cleared before healing starts, so one request starts it once.
        mHealWhenCured = false;
        startHealing();
    }
}

void ZKASymptomManager::startHealing()
{
    mInvoker.startMagicMoment(ZKIdentifier(ZKStringToken("Healing")));
}
