#include "environmentguard.h"
#include "runtimefolderwarning.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList passedOn;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    passedOn << message;
}

} // namespace

// Started outside a desktop session, the programs print nothing of Qt's about the missing runtime
// folder, and print every other message as before; their environment stays as it was.
class TestRuntimeFolderWarning : public QObject
{
    Q_OBJECT
private slots:
    void dropsOnlyTheRuntimeFolderWarning();
};

void TestRuntimeFolderWarning::dropsOnlyTheRuntimeFolderWarning()
{
    QTemporaryDir temporary;
    const EnvironmentGuard temporaryFolder("TMPDIR", QFile::encodeName(temporary.path()));
    const EnvironmentGuard runtime("XDG_RUNTIME_DIR", QByteArray());
    const QtMessageHandler testsOwn = qInstallMessageHandler(recordMessage);
    silenceRuntimeFolderWarning();
    QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qWarning("QStandardPaths: another warning");
    qInstallMessageHandler(testsOwn);
    QCOMPARE(passedOn, QStringList{QStringLiteral("QStandardPaths: another warning")});
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QByteArray());
}

QTEST_GUILESS_MAIN(TestRuntimeFolderWarning)
#include "test_runtimefolderwarning.moc"
