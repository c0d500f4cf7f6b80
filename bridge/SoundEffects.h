#pragma once

#include <QObject>
#include <QString>

#include <memory>

class SoundBackend;

// The scene's sounds: a background sound (index 0) that repeats once started
// and starts when effect 1 (the start-up sound) ends, and effects 1 to 4.
// The players come from the sound plug-in, loaded when the first sound
// plays, so a start with sounds switched off never loads it nor the media
// back end it links. Without the plug-in the program stays silent and says
// why once in its log.
class SoundEffects : public QObject
{
    Q_OBJECT
public:
    explicit SoundEffects(QObject* parent = nullptr);
    ~SoundEffects() override;

    bool audioEnabled = true;
    // The plug-in's file; by default pluginFile().
    QString pluginPath;

    // Index 0: the background; 1 to 4: that effect, from its start. Nothing
    // while audio is off, nor for other indexes.
    void playIndex(int index);
    // Ignores the audio switch.
    void playBackground();
    void clearAll();
    // Loads the plug-in and makes the players, once. False when the
    // plug-in cannot be loaded.
    bool ensurePlayers();
    // The players; null until the first sound, and without the plug-in.
    SoundBackend* backend() const { return players.get(); }

    static QString sourceOf(int index);
    // Where the plug-in lies, relative to the program's own folder as it is
    // installed (and as the build lays it out).
    static QString pluginFile();

private:
    std::unique_ptr<SoundBackend> players;
    bool pluginMissing = false;
};
