#pragma once
// A fixture for the file-layer tests: a system layer for path conversion, a temporary disc folder
// and flash-storage folder for the stand-ins, and the fake optical-disc service registered with
// the disc handles.
#include "core/file/FakeOpticalDisc.h"
#include "core/file/WiiFileHandleAsynchronous.h"
#include "core/file/WiiFileHandleSynchronous.h"
#include "core/platform/SALWii.h"
#include "platform/console/StandInFolder.h"

#include "console/DVD.h"
#include "console/NAND.h"

#include <gtest/gtest.h>

#include <string>

class FileLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SAL::setInstance(&mSal);
        mOldDiscRoot = DVDStandInGetRoot();
        mOldNandRoot = NANDStandInGetRoot();
        DVDStandInSetRoot(mDisc.path().string().c_str());
        NANDStandInSetRoot(mStorage.path().string().c_str());
        WiiFileHandleSynchronous::smpOpticalDisc = &mOpticalDisc;
        WiiFileHandleAsynchronous::smpOpticalDisc = &mOpticalDisc;
        char home[kNANDHomeDirCapacity];
        NANDGetHomeDir(home);
        mHome = std::string(home).substr(1) + "/";
    }
    void TearDown() override
    {
        WiiFileHandleSynchronous::smpOpticalDisc = nullptr;
        WiiFileHandleAsynchronous::smpOpticalDisc = nullptr;
        NANDStandInClearFault();
        NANDStandInSetQuota(0x7FFFFFFF, 0x7FFFFFFF);
        DVDStandInSetRoot(mOldDiscRoot.c_str());
        NANDStandInSetRoot(mOldNandRoot.c_str());
        SAL::setInstance(nullptr);
    }

    // Bytes whose values follow their offsets, so any misplaced read shows.
    static std::string pattern(unsigned long length)
    {
        std::string bytes(length, '\0');
        for (unsigned long i = 0; i < length; ++i)
        {
            bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        }
        return bytes;
    }

    SALWii mSal;
    StandInFolder mDisc;
    StandInFolder mStorage;
    FakeOpticalDisc mOpticalDisc;
    // The home directory of the flash storage, relative to its folder, with a trailing "/".
    std::string mHome;

private:
    std::string mOldDiscRoot;
    std::string mOldNandRoot;
};
