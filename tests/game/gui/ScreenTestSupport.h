#pragma once
// Screens' layouts as recordings of the commands they are sent, a GUI manager that knows them by
// name (or none), save slots and an index held in memory, and an economy and families of nothing.
#include "core/file/ZKUResourceName.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/setting/economy/IQXEconomyManager.h"
#include "game/setting/save/IQXSaveGameIndex.h"
#include "game/setting/save/IQXSaveGameSlots.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "ui/CursorTestSupport.h"

#include <map>
#include <string>
#include <vector>

// Notes each command as "name(arguments)", as "showSlotContent(1,My Zoo,0,true)".
class ScreenTestLayout : public CursorTestLayout
{
public:
    bool isOpen() const override { return open; }
    void sendCommand(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* args) override
    {
        std::string entry = std::string(function) + "(";
        for (unsigned long i = 0; args != nullptr && *args && i < (*args)->size(); ++i)
        {
            PropertyTypeValuePair const& element = *(*args)->getTypeValuePair(i);
            entry += i == 0 ? "" : ",";
            if (element.type == kPropertyType_unicodestring || element.type == kPropertyType_Resource)
            {
                // The tests' texts are ASCII.
                ZKUnicodeString const& text = element.type == kPropertyType_Resource
                                                  ? element.value->get<ZKUResourceName>().getStr()
                                                  : element.value->get<ZKUnicodeString>();
                for (char16_t const* c = text.c_str(); c != nullptr && *c != 0; ++c)
                    entry += static_cast<char>(*c);
            }
            else if (element.type == kPropertyType_bool)
            {
                entry += element.value->get<bool>() ? "true" : "false";
            }
            else if (element.type == kPropertyType_stringtoken)
            {
                entry += element.value->get<ZKStringToken>().getStr().c_str();
            }
            else if (element.type == kPropertyType_Identifier)
            {
                entry += element.value->get<ZKIdentifier>().getToken().getStr().c_str();
            }
            else if (element.type == kPropertyType_string)
            {
                entry += element.value->get<ZKString>().c_str();
            }
            else if (element.type == kPropertyType_float)
            {
                std::string number = std::to_string(element.value->get<float>());
                number.erase(number.find_last_not_of('0') + 1);
                entry += number.back() == '.' ? number.substr(0, number.size() - 1) : number;
            }
            else if (element.type == kPropertyType_UnsignedInt)
            {
                entry += std::to_string(element.value->get<unsigned int>());
            }
            else
            {
                entry += std::to_string(element.value->get<int>());
            }
        }
        commands.push_back(entry + ")");
    }

    bool open = false;
};

// Finds the layouts added under their names; with none added, finds nothing.
class ScreenTestGUIManager : public CursorTestGUIManager
{
public:
    IZKGUILayout* findUILayoutByName(ZKStringToken const& name) const override
    {
        auto const found = layouts.find(name.getStr().c_str());
        return found != layouts.end() ? found->second : nullptr;
    }

    std::map<std::string, ScreenTestLayout*> layouts;
};

// An index of three slots whose names and used flags a test sets.
class ScreenTestIndex : public IQXSaveGameIndex
{
public:
    bool saveGame(unsigned int) override { return true; }
    void deleteGame(unsigned int slot) override { used.at(slot) = false; }
    bool gameExists(unsigned int slot) const override { return slot < used.size() && used[slot]; }
    void load() override { ++loads; }
    unsigned int getDataSizeToBeSaved() const override { return 0; }
    ZKUnicodeString const& getSaveGameZooName(unsigned int slot) const override { return names.at(slot); }
    Families const& getAnimalFamilyList(unsigned int) const override { return mFamilies; }
    unsigned int getLastSlot() const override { return lastSlot; }
    void loadFromPropertyMap(IZKPropertyMap const&, unsigned int) override {}
    void saveToPropertyMap(IZKPropertyMap&) override {}

    std::vector<bool> used = {false, false, false};
    std::vector<ZKUnicodeString> names = {ZKUnicodeString(u"None"), ZKUnicodeString(u"None"), ZKUnicodeString(u"None")};
    unsigned int lastSlot = 0;
    int loads = 0;

private:
    Families mFamilies;
};

// The slots over that index: a slot's zoo loads when the index has it and loading is not failing.
class ScreenTestSlots : public IQXSaveGameSlots
{
public:
    explicit ScreenTestSlots(ScreenTestIndex& index) : mIndex(index) {}
    unsigned int getSlotCount() const override { return 3; }
    void setSaveSlot(unsigned int value) override { slot = value; }
    unsigned int getSaveSlot() const override { return slot; }
    bool slotIsEmpty() const override { return !mIndex.gameExists(slot); }
    bool loadCurrentSlot() override
    {
        loaded.push_back(slot);
        return mIndex.gameExists(slot) && !failLoading;
    }
    void clearCurrentSlot() override
    {
        cleared.push_back(slot);
        mIndex.deleteGame(slot);
    }

    unsigned int slot = 0;
    bool failLoading = false;
    std::vector<unsigned int> loaded;
    std::vector<unsigned int> cleared;

private:
    ScreenTestIndex& mIndex;
};

// No exhibit economy, no family data, the tokens a test sets; notes each family unlocked, as
// "Tapirs" or "Tapirs with tokens".
class ScreenTestEconomy : public IQXEconomyManager, public IQXFamilyDataSource
{
public:
    IQXRankView const* getEconomyForCurrentExhibit() override { return nullptr; }
    IQXRankView const* getEconomyForExhibit(ZKIdentifier const&) override { return nullptr; }
    void forEachEconomy(IZKConstUnaryFunction<IQXRankView>&) const override {}
    void unlockAll() override {}
    unsigned int getTokenUnlocksAvailable() const override { return tokens; }
    bool unlockAnimalFamily(ZKStringToken const& family, bool useTokens) override
    {
        unlocked.push_back(std::string(family.getStr().c_str()) + (useTokens ? " with tokens" : ""));
        return true;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> getFamilyData(ZKStringToken const&) const override { return nullptr; }

    unsigned int tokens = 0;
    std::vector<std::string> unlocked;
};

// No current setting: data that follows a setting's overrides keeps its own values.
class ScreenTestSetting : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const&) const override { return nullptr; }
    bool isNursery() const override { return false; }
};
