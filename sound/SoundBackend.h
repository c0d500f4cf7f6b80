#pragma once

#include <QString>

#include <functional>

// What plays the scene's sounds: a background player and the players of
// effects 1 to 4. It lives in the sound plug-in, a library of its own that
// the program loads when the first sound plays, so that a program with
// sounds switched off never loads the media back end and what it links.
class SoundBackend
{
public:
    virtual ~SoundBackend() = default;

    // Plays `file` from its start on the player of effect `index` (1 to 4).
    virtual void playEffect(int index, const QString& file) = 0;
    // Plays `file` as the background: over and over until cleared.
    virtual void playBackground(const QString& file) = 0;
    // Stops every player and lets go of its file.
    virtual void clearAll() = 0;

    // Called when effect `index` has played to its end.
    std::function<void(int index)> effectFinished;
};

// The plug-in's one exported function, by this name: makes the players.
// The caller owns the result.
using SoundBackendFactory = SoundBackend* (*)();
inline constexpr const char* soundBackendFactoryName = "q3CreateSoundBackend";
