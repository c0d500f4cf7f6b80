#pragma once

#include <QList>
#include <QPair>
#include <QVariant>
#include <QVector>

class QSettings;

// One settings file per on-board profile (p1.bin, p2.bin, …) and the current
// profile. Every profile-scoped read and write goes to the current profile;
// a profile number outside the opened files is never used as an index.
class ProfileStore
{
public:
    ProfileStore() = default;
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // A profile file that could not be read, moved aside at open.
    struct SetAside
    {
        int profile = 0;  // 0-based
        QString keptAs;   // the file's new path, empty when it could not be moved
        QString problem;
    };
    // Opens <folder>/p1.bin … p<count>.bin; returns the files moved aside.
    QList<SetAside> open(int count, const QString& folder);

    int count() const { return profileSettings.size(); }
    // False, changing nothing, when the profile does not exist.
    bool select(int profile);
    QSettings* current() const;

    // Replaces the file of a profile with a copy of source, then reopens it.
    // False, with the profile as it was, when the profile does not exist,
    // the source cannot be read as a settings file (why goes to `problem`)
    // or the copy fails.
    bool replaceWith(int profile, const QString& source, QString* problem = nullptr);
    // Writes pending changes of an open profile to its file; false when it
    // could not be written whole.
    bool flush(int profile);

    // Each write goes to the current profile's file at once; false when the
    // file could not be written whole (it then stays as it was). Between
    // holdWrites() and the matching releaseWrites() the writes are kept in
    // memory (reads see them) and go to the files once, at the release.
    bool setValue(const QString& key, const QVariant& value);
    bool setValues(const QList<QPair<QString, QVariant>>& values);
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    // Removes keys from the current profile, written as setValues writes.
    bool remove(const QStringList& keys);
    // The same for a profile other than the current one; false, changing
    // nothing, when it does not exist.
    bool setValuesOf(int profile, const QList<QPair<QString, QVariant>>& values);
    QVariant valueOf(int profile, const QString& key, const QVariant& defaultValue = QVariant()) const;
    // The key codes a profile holds under keyGroup ("keydefine3/"), one per
    // matrix position (KeyMatrix::positions); a position without its two
    // values takes fallback's code there, 0 when fallback has none.
    QVector<int> keyCodes(int profile, const QString& keyGroup, const QVector<int>& fallback = {}) const;

    // Holds nest; the outermost release writes every profile changed while
    // held. False when a file could not be written whole.
    void holdWrites();
    bool releaseWrites();

    quint8 curProfile = 0;

private:
    bool commitOrHold(QSettings* s);
    QList<QSettings*> profileSettings;
    int holds = 0;
    QList<QSettings*> heldChanges;
};
