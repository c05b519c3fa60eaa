#include "runtimefolderwarning.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler passedOnTo = nullptr;

void dropRuntimeFolderWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    passedOnTo(type, context, message);
}

} // namespace

void silenceRuntimeFolderWarning()
{
    // Qt hands back its own default handler where none was installed before.
    const QtMessageHandler previous = qInstallMessageHandler(dropRuntimeFolderWarning);
    if (previous != dropRuntimeFolderWarning)
        passedOnTo = previous;
}
