#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKAGameDataSerializer.h"

#include <vector>

class IZKPropertyMap;
class IZKPropertyVector;

// Base of the game's save-data serializer: keeps the list of save files, creates them empty, and
// shows save errors in the screens' error dialog. The console's serializer supplies the slots, the
// file access and the dialog's buttons.
class QXGameDataSerializer : public ZKUListener, public IZKAGameDataSerializer
{
public:
    // The buttons of an error dialog.
    enum eErrorButtonConfig
    {
        kButtonsNone = 0,
        kButtonOk = 1,
        kButtonsRetryCancel = 2,
        // OK leads to the console's data management.
        kButtonOkToDataManagement = 3,
    };

    struct SaveFile
    {
        ZKUnicodeString name;
        unsigned int size;
    };
    using SaveFiles = std::vector<SaveFile, ZKAllocator<SaveFile, kAllocBucketGeneral>>;

    static constexpr char16_t kErrorTitle[] = u"Error Title Goes Here";
    static constexpr char kSerializerUpdateFunctionName[] = "updateMessage";

    explicit QXGameDataSerializer(IZKUMessageHandler& bus);

    // Fills labels with the button labels (text ids) of config.
    virtual void applyButtonConfig(eErrorButtonConfig config, ZKURefCountedPtr<IZKPropertyVector> labels) = 0;

    // Opens an error dialog with text and the buttons of config, named by this serializer's id;
    // dismiss closes it when a button is pressed.
    void sendGenericErrorMessage(ZKUnicodeString const& text, eErrorButtonConfig config, bool dismiss,
                                 bool showSavingIcon);
    // Replaces the text and buttons of the open dialog.
    void updateErrorMessage(ZKUnicodeString const& text, eErrorButtonConfig config);
    // Writes a fresh buffer of each registered file's size under its name, in registration order;
    // false at the first file that could not be written.
    bool createInitialFiles();
    // Writes a fresh buffer of the file's size under its name.
    bool createInitialFile(SaveFile const& file);

protected:
    void addSaveFile(ZKUnicodeString const& name, unsigned int size) { mSaveFiles.push_back({name, size}); }
    SaveFiles const& getSaveFiles() const { return mSaveFiles; }

private:
    // An error-dialog request with text and the labels of config; null when no memory can be had.
    ZKURefCountedPtr<IZKPropertyMap> newErrorRequest(ZKUnicodeString const& text, eErrorButtonConfig config);

    SaveFiles mSaveFiles;
};
