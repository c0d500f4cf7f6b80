/*
 * Holds the macro page's record-delays caption. It starts in English and takes a language file's
 * macropage/recordDelays text when that is non-empty, emitting changed only when the caption
 * differs.
 */
#include "bridge/MacroPageTexts.h"

namespace {

const char* const englishRecordDelays = "RECORD DELAYS";

}

MacroPageTexts::MacroPageTexts(QObject* parent)
    : QObject(parent)
    , recordDelaysText(QString::fromLatin1(englishRecordDelays))
{
}

void MacroPageTexts::setLanguage(const LanguageFile& file)
{
    QString text = QString::fromLatin1(englishRecordDelays);
    const QString translated = file.text("macropage/recordDelays");
    if (!translated.isEmpty())
        text = translated;
    if (text == recordDelaysText)
        return;
    recordDelaysText = text;
    emit changed();
}
