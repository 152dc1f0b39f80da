#pragma once
#include "core/math/ZKURandom.h"
#include "entity/gameplay/ZKASymptomFactory.h"
#include "logic/statemachine/ZKAMagicMomentInvoker.h"

class IZKUMessageHandler;

// An animal's symptoms: the ones it can show, the ones it shows now (at most its maximum, never
// two on one bone except a major one drawn for the last place), and the major one being treated,
// which stops further symptoms until it is cleared.
class ZKASymptomManager
{
public:
    enum eSymptomType
    {
        Minor = 0,
        Major = 1,
        Any = 2,
    };
    using SymptomVector = ZKASymptomFactory::SymptomVector;

    ZKASymptomManager(IZKUMessageHandler& handler, IZKPropertyVector const* symptomList,
                      IZKEntity const& animal, unsigned int maxSymptoms);
    ~ZKASymptomManager();
    ZKASymptomManager(ZKASymptomManager const&) = delete;
    ZKASymptomManager& operator=(ZKASymptomManager const&) = delete;

    // A major symptom starts "Healing".
    void generateSymptom();
    ZKASymptom const& generateMagicMomentSymptom();
    unsigned long giveMaxMinorSymptoms();
    void cureAMinorSymptom();
    void clearSymptom(ZKASymptom const& symptom);
    void clearMagicMomentSymptom();
    // Starts nothing.
    void clearAllSymptoms();
    // Nests: each true needs a false.
    void setDisabled(bool disabled);
    void setHealWhenCured() { mHealWhenCured = true; }
    // The symptom being treated, else the active one nearest the point, else the null symptom.
    ZKASymptom const& getSymptom(ZKUVector3 const& point) const;

    SymptomVector const& getActiveSymptoms() const { return mActive; }
    ZKASymptom const& getMagicMomentSymptom() const { return *mMagicMoment; }
    bool isDisabled() const { return mDisabled > 0; }

    // The candidate at which a draw of chooseIndex(total weight) falls to 0 or below; the null
    // symptom without candidates.
    static ZKASymptom const& pickWeightedRandom(SymptomVector const& candidates, IZKURandom const& random);

private:
    ZKASymptom const& generateRandomSymptomOfType(eSymptomType type) const;
    bool isCandidate(ZKASymptom const& symptom, eSymptomType type) const;
    void removeActive(ZKASymptom const& symptom);
    void startHealing();

    SymptomVector* mSymptoms;
    SymptomVector mActive;
    IZKEntity const& mAnimal;
    ZKURandom mRandom;
    ZKASymptom const* mMagicMoment = &kNullSymptom;
    unsigned int mMaxSymptoms;
    int mDisabled = 0;
    ZKAMagicMomentInvoker mInvoker;
    bool mHealWhenCured = false;
};
