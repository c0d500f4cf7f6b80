/*
 * Plays the scene's sounds through players made by a plug-in loaded on first use. ensurePlayers()
 * loads the library once and remembers a failure. playIndex() and playBackground() route each
 * index to a file under the media folder, resolved against the working directory. The players'
 * finish callback starts the background after effect 1.
 */
#include "bridge/SoundEffects.h"

#include "bridge/BridgeLog.h"
#include "sound/SoundBackend.h"
#include "storage/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {
// The sound files lie beside the program, which is the working directory.
QString absoluteSource(int index)
{
    return QDir::current().absoluteFilePath(SoundEffects::sourceOf(index));
}
}

SoundEffects::SoundEffects(QObject* parent)
    : QObject(parent)
    , pluginPath(pluginFile())
{
}

// The players are made by the plug-in's code, which stays loaded: the
// library is never unloaded.
SoundEffects::~SoundEffects() = default;

QString SoundEffects::pluginFile()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/" Q3_SOUND_PLUGIN_DIR "/" Q3_SOUND_PLUGIN_NAME));
}

bool SoundEffects::ensurePlayers()
{
    // A failed load is remembered in pluginMissing, so the plug-in is tried once and the warning
    // is logged once.
    if (players)
        return true;
    if (pluginMissing)
        return false;
    QLibrary library(pluginPath);
    auto factory = reinterpret_cast<SoundBackendFactory>(library.resolve(soundBackendFactoryName));
    if (!factory) {
        pluginMissing = true;
        qCWarning(q3bridge).noquote() << "sounds off: the sound plug-in could not be loaded:"
                                      << library.errorString();
        return false;
    }
    players.reset(factory());
    // When effect 1 ends, the background starts through playBackground, which does not check
    // audioEnabled.
    players->effectFinished = [this](int index) {
        if (index == 1)
            playBackground();
    };
    return true;
}

QString SoundEffects::sourceOf(int index)
{
    // Index 0 is "00.mp3"; other indexes are two-digit WAV files, e.g. 3 gives "03.wav".
    return index == 0 ? DataPaths::mediaFolder() + "/00.mp3"
                      : DataPaths::mediaFolder() + QString("/%1.wav").arg(index, 2, 10, QChar('0'));
}

void SoundEffects::playIndex(int index)
{
    if (!audioEnabled)
        return;
    if (index == 0) {
        playBackground();
        return;
    }
    // Out-of-range indexes return before the plug-in would be loaded.
    if (index < 1 || index > 4 || !ensurePlayers())
        return;
    players->playEffect(index, absoluteSource(index));
}

void SoundEffects::playBackground()
{
    if (ensurePlayers())
        players->playBackground(absoluteSource(0));
}

void SoundEffects::clearAll()
{
    if (players) // nothing has played yet otherwise
        players->clearAll();
}
