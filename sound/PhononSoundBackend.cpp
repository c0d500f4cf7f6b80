#include "sound/PhononSoundBackend.h"

#include "sound/LoopingSoundStream.h"

#include <phonon/AudioOutput>
#include <phonon/MediaObject>
#include <phonon/MediaSource>
#include <phonon/Path>

#include <QUrl>

namespace {
Phonon::MediaObject* makePlayer(QObject* parent)
{
    auto* media = new Phonon::MediaObject(parent);
    // Nothing here listens to the player's ticks; left at its default, the
    // back end still wakes the GUI thread 25 times a second while it plays
    // (for ticks and its prefinish mark), which a looping background sound
    // does all the time.
    media->setTickInterval(1000);
    auto* output = new Phonon::AudioOutput(Phonon::MusicCategory, parent);
    Phonon::createPath(media, output);
    return media;
}
}

PhononSoundBackend::PhononSoundBackend()
{
    backgroundStream = new LoopingSoundStream(this);
    mediaBackground = makePlayer(this);
    for (auto& effect : mediaEffects)
        effect = makePlayer(this);
    // The endless stream only ends when the back end gives up on it: start
    // it again then, but not over and over for a file it cannot play.
    connect(mediaBackground, &Phonon::MediaObject::finished, this, [this] {
        if (backgroundStream->passes() > 0)
            playBackground(backgroundFile);
    });
    for (size_t i = 0; i < mediaEffects.size(); ++i) {
        connect(mediaEffects[i], &Phonon::MediaObject::finished, this, [this, i] {
            if (effectFinished)
                effectFinished(int(i) + 1);
        });
    }
}

PhononSoundBackend::~PhononSoundBackend()
{
    // The background player lets go of the stream before the stream goes.
    delete mediaBackground;
    for (auto* effect : mediaEffects)
        delete effect;
}

void PhononSoundBackend::playEffect(int index, const QString& file)
{
    if (index < 1 || index > int(mediaEffects.size()))
        return;
    Phonon::MediaObject* effect = mediaEffects[size_t(index - 1)];
    effect->clear();
    effect->setCurrentSource(Phonon::MediaSource(QUrl::fromLocalFile(file)));
    effect->play();
}

void PhononSoundBackend::playBackground(const QString& file)
{
    backgroundFile = file;
    // The player lets go of the stream before it is read again from the start.
    mediaBackground->clear();
    // A missing or empty file is handed to the player as it is, which
    // leaves the background silent and says so through its own state.
    if (backgroundStream->load(file))
        mediaBackground->setCurrentSource(Phonon::MediaSource(backgroundStream));
    else
        mediaBackground->setCurrentSource(Phonon::MediaSource(QUrl::fromLocalFile(file)));
    mediaBackground->play();
}

void PhononSoundBackend::clearAll()
{
    mediaBackground->clear();
    for (auto* effect : mediaEffects)
        effect->clear();
}

extern "C" Q_DECL_EXPORT SoundBackend* q3CreateSoundBackend()
{
    return new PhononSoundBackend;
}
