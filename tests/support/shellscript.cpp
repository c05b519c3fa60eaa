/*
 * Puts the sh interpreter line before the body and adds the owner's execute bit to whatever
 * permissions the new file has.
 */
#include "shellscript.h"

#include <QFile>

bool writeShellScript(const QString &path, const QByteArray &body)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n" + body) < 0)
        return false;
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}
