#pragma once

#include "device/TransferOutcome.h"
#include "keyboard/KeyboardDifferences.h"
#include "keyboard/LanguageFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The texts of the window's notices and of its keyboard indicator, from the
// "notice" group of a language file (outside its checked strings), English
// where the file has none.
class NoticeTexts
{
public:
    // English only.
    NoticeTexts();
    // The language of a language file over English.
    static NoticeTexts from(const LanguageFile& file);

    // "The keyboard did not take the change" / "<What> did not reach the
    // keyboard: <why and what to do>". part: "keys", "colours", "picture",
    // "lighting", "macro", "profile", "gamingMode", "readBack", …
    // The other parts that failed and those that were sent follow, by
    // their names in a list ("the seven colours").
    QString failureTitle() const;
    QString failure(const QString& part, TransferFailure reason, const QStringList& otherFailures = {},
                    const QStringList& sent = {}) const;
    // A part that reads the keyboard ("readBack", "compare"), said as a read.
    static bool isRead(const QString& part);
    QString readFailureTitle() const;
    // An Apply without a keyboard: kept in the program, sent at the next Apply.
    QString offlineTitle() const;
    // action: the user action kept ("gamingMode" has a text of its own).
    QString offline(const QString& action = QString()) const;
    QString storageTitle() const;
    QString storage(const QString& folder) const;
    QString confirmation() const;
    // The keyboard holds for profile number `profile` (1 …) something else
    // than the program: "… differ in: key assignments, the macro on slot 3."
    QString differencesTitle() const;
    QString differences(int profile, const KeyboardDifferences::Found& found) const;
    // A notice of its own: "<key>Title" and "<key>Text" with args in
    // place of %1, %2, … ("followed": the keyboard switched its profile).
    QString message(const QString& key, const QStringList& args) const;
    // "P01" for profile number 1.
    static QString profileName(int profile);
    // The captions of the two ways out: the keyboard's, this profile's.
    QStringList differenceChoices() const;
    // 0 not connected, 1 connected, 2 connected but access refused.
    QString keyboard(int state) const;

    QString value(const QString& key) const { return texts.value(key); }
    // Every text's key, for checking that a language file has them all.
    QStringList keys() const { return texts.keys(); }

private:
    QHash<QString, QString> texts;
};
