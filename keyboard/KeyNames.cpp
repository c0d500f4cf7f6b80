/*
 * Reads the key code definition INI file into its name and code lists, and records why the file
 * cannot be used when that is so.
 */
#include "keyboard/KeyNames.h"

#include "storage/DataFileCheck.h"

#include <QSettings>

KeyNames KeyNames::read(const QString& keyCodeDefFile)
{
    KeyNames file;
    QSettings ini(DataFileCheck::parsable(keyCodeDefFile), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    file.names = ini.value("common/usbStr").toList();
    file.codes = ini.value("common/usbCode").toList();
    file.problem = DataFileCheck::unreadable(keyCodeDefFile);
    // A reason from DataFileCheck takes precedence. "it names no keys" is given only when the file
    // could be read but one of its lists is empty.
    if (file.problem.isEmpty() && (file.names.isEmpty() || file.codes.isEmpty()))
        file.problem = "it names no keys";
    return file;
}
