#pragma once

class IZKErrorHandler;
class IZKRemoteMotors;
class IZKSoundManager;
class IZKUFileSystem;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKUTimekeeper;
class ISALReportWriter;
class ZKRemoteMotorsKit;

// The sound set-up of the service layer: the platform's sound manager (the console's over the sound
// kit, or the silent one with "--no-audio"), started on the disc's banks, and the remotes' motors
// that the game's sound player stops while the HOME menu is open. One start-up line says what was
// loaded and where the sound goes; at the end, "--audio-out" gets what was rendered.
class QXSoundServices
{
public:
    QXSoundServices(IZKUMessageHandler& bus, IZKUGUIDGenerator& guids, IZKUTimekeeper const& timekeeper,
                    IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem, IZKErrorHandler& errors,
                    ISALReportWriter& reportWriter);
    // Shuts the manager down, then writes the rendered sound when a file was asked for.
    ~QXSoundServices();
    QXSoundServices(QXSoundServices const&) = delete;
    QXSoundServices& operator=(QXSoundServices const&) = delete;

    // Updated once a frame in the game loop's "updatesoundmgr" step.
    IZKSoundManager& getSoundManager() const { return *mpSoundManager; }
    IZKRemoteMotors& getRemoteMotors() const;

private:
    IZKSoundManager* mpSoundManager = nullptr;
    ZKRemoteMotorsKit* mpMotors = nullptr;
};
