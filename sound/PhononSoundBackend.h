#pragma once

#include "sound/SoundBackend.h"

#include <QObject>

#include <array>

class LoopingSoundStream;

namespace Phonon {
class MediaObject;
}

// The players on Phonon, each with its own audio output. The background
// repeats as one endless stream of its file, so a long run costs no more
// than its first pass.
class PhononSoundBackend : public QObject, public SoundBackend
{
    Q_OBJECT
public:
    PhononSoundBackend();
    ~PhononSoundBackend() override;

    void playEffect(int index, const QString& file) override;
    void playBackground(const QString& file) override;
    void clearAll() override;

    Phonon::MediaObject* mediaBackground = nullptr;
    LoopingSoundStream* backgroundStream = nullptr;
    std::array<Phonon::MediaObject*, 4> mediaEffects{};

private:
    QString backgroundFile;
};
