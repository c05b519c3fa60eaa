/*
 * Checks the choice of runtime folder under controlled values of XDG_RUNTIME_DIR and TMPDIR. The
 * temporary folder is picked first, the name quellart-<user id> is added to it, and that path is
 * offered only if it is, or can be made, a private folder. An empty result means there is nothing
 * to provide. The guards have to be set before the calls, which read the environment.
 */
#include "environmentguard.h"
#include "runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Without XDG_RUNTIME_DIR, the runtime folder Quellart gives its console windows is its own folder
// in the temporary folder, and only while that is safe to use. No environment changes on the way.
class TestRuntimeFolder : public QObject
{
    Q_OBJECT
private slots:
    void sessionFolderIsKept();
    void temporaryFolderIsAFolderOrTmp_data();
    void temporaryFolderIsAFolderOrTmp();
    void missingTemporaryFolderLeadsToTmp();
    void ownFolderUnderTemporaryFolder_data();
    void ownFolderUnderTemporaryFolder();
};

void TestRuntimeFolder::sessionFolderIsKept()
{
    const EnvironmentGuard runtime("XDG_RUNTIME_DIR", "/run/user/4242");
    // Empty here means that the session's own value stands and needs no replacement.
    QCOMPARE(flashjob::runtimeFolderToProvide(), QString());
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QByteArray("/run/user/4242"));
}

void TestRuntimeFolder::temporaryFolderIsAFolderOrTmp_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a folder") << "<folder>" << true;
    // The slash must be dropped, because the result is compared with the folder's path as text.
    QTest::newRow("a folder, with a trailing slash") << "<folder>/" << true;
    QTest::newRow("nothing there") << "/nonexistent-quellart" << false;
    QTest::newRow("a file") << "<folder>/file" << false;
    // A relative path would depend on the current folder, so it leads to /tmp as well.
    QTest::newRow("a relative path") << "tmp" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRuntimeFolder::temporaryFolderIsAFolderOrTmp()
{
    QFETCH(QString, named);
    QFETCH(bool, taken);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("file")));
    // Opening for writing creates the file that the row "a file" names; the other rows are
    // unaffected by it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    named.replace(QStringLiteral("<folder>"), folder.path());
    const EnvironmentGuard temporary("TMPDIR", QFile::encodeName(named));
    QCOMPARE(flashjob::temporaryFolder(), taken ? folder.path() : QStringLiteral("/tmp"));
    QCOMPARE(flashjob::ownRuntimeFolder(),
             (taken ? folder.path() : QStringLiteral("/tmp")) + QStringLiteral("/quellart-%1").arg(getuid()));
}

// A TMPDIR that names nothing once put the folder in / itself.
void TestRuntimeFolder::missingTemporaryFolderLeadsToTmp()
{
    const QString ownName = QStringLiteral("quellart-%1").arg(getuid());
    // A precondition: if this name already lay in /, the same check after the call could not tell
    // whether the call had made it.
    QVERIFY(!QFileInfo::exists(u'/' + ownName));
    const EnvironmentGuard runtime("XDG_RUNTIME_DIR", QByteArray());
    const EnvironmentGuard temporary("TMPDIR", "/nonexistent-quellart");
    const QString provided = flashjob::runtimeFolderToProvide();
    QVERIFY(!QFileInfo::exists(u'/' + ownName));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent-quellart")));
    // /tmp is shared, so what already lies under this name is outside the test's control. Either
    // the folder is accepted or the result is empty, but no other path may come back.
    QVERIFY2(provided.isEmpty() || provided == QStringLiteral("/tmp/") + ownName, qPrintable(provided));
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QByteArray());
}

// What lies at the folder's name beforehand, and whether it becomes the runtime folder.
void TestRuntimeFolder::ownFolderUnderTemporaryFolder_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("taken");
    QTest::newRow("nothing: made") << "nothing" << true;
    QTest::newRow("our private folder") << "private folder" << true;
    QTest::newRow("a folder others may enter") << "open folder" << false;
    QTest::newRow("a link to a private folder") << "link" << false;
    QTest::newRow("a file") << "file" << false;
}

void TestRuntimeFolder::ownFolderUnderTemporaryFolder()
{
    QFETCH(QString, before);
    QFETCH(bool, taken);
    QTemporaryDir temporary;
    const QString path = temporary.filePath(QStringLiteral("quellart-%1").arg(getuid()));
    const QByteArray encoded = QFile::encodeName(path);
    if (before == QLatin1String("private folder") || before == QLatin1String("open folder")) {
        QCOMPARE(::mkdir(encoded.constData(), before == QLatin1String("private folder") ? 0700 : 0755), 0);
        // mkdir() has its mode reduced by the umask, so chmod() sets it exactly. With a umask of
        // 077, the open folder would otherwise get 0700 instead of 0755 and count as private.
        QCOMPARE(::chmod(encoded.constData(), before == QLatin1String("private folder") ? 0700 : 0755), 0);
    } else if (before == QLatin1String("link")) {
        const QString target = temporary.filePath(QStringLiteral("elsewhere"));
        // The target is itself a private folder of this user, so being reached through a link is
        // the one ground for refusing it.
        QCOMPARE(::mkdir(QFile::encodeName(target).constData(), 0700), 0);
        QVERIFY(QFile::link(target, path));
    } else if (before == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const EnvironmentGuard temporaryFolder("TMPDIR", QFile::encodeName(temporary.path()));
    const EnvironmentGuard runtime("XDG_RUNTIME_DIR", QByteArray());
    QCOMPARE(flashjob::runtimeFolderToProvide(), taken ? path : QString());
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QByteArray());
    if (taken) {
        struct stat status = {};
        // lstat() does not follow links, so the next check holds for the entry itself.
        QCOMPARE(::lstat(encoded.constData(), &status), 0);
        QVERIFY(S_ISDIR(status.st_mode));
        // The mask drops the file type and keeps the permission, set-id and sticky bits. The mode
        // must be exactly 0700, whether the folder was found or has just been made.
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
    }
}

QTEST_GUILESS_MAIN(TestRuntimeFolder)
#include "test_runtimefolder.moc"
