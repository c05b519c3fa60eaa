/*
 * Checks how ChildEnvironments divides the relay's inherited environment among its children: the
 * tool, the window and the sender. Each test turns a row's entries into an execve-style array,
 * builds the object from it, and reads the results back as string lists. One test follows the
 * choice of the runtime folder and what the sender gets to see, the other the scanned serial,
 * which the relay keeps from the tool and the window.
 */
#include "childenvironments.h"

#include <QTest>

#include <string>
#include <vector>

class TestChildEnvironments : public QObject
{
    Q_OBJECT

private:
    // The inherited entries as execve's array; words keeps their bytes.
    static std::vector<char *> arrayOf(const QStringList &inherited, std::vector<std::string> &words)
    {
        // All words are stored before a pointer is taken: a growing vector moves its strings, and
        // a short std::string carries its bytes inside itself, so earlier pointers would dangle.
        // For the same reason the caller must keep words alive and unchanged.
        for (const QString &entry : inherited)
            words.push_back(entry.toStdString());
        std::vector<char *> pointers;
        for (std::string &word : words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    static QStringList entries(char *const *environment)
    {
        QStringList list;
        // The array carries no length; the walk relies on the null pointer at its end.
        for (char *const *entry = environment; *entry; ++entry)
            list << QString::fromLocal8Bit(*entry);
        return list;
    }

private slots:
    void findsTheFolderWhereTheSessionsProcessesMeet_data()
    {
        QTest::addColumn<QStringList>("inherited");
        QTest::addColumn<QString>("runtimeFolder");

        QTest::newRow("the session's") << QStringList{"HOME=/home/u", "XDG_RUNTIME_DIR=/run/user/1000"}
                                       << "/run/user/1000";
        QTest::newRow("the one the main window made")
            << QStringList{"QUELLART_RUNTIME_DIR=/tmp/quellart-1000", "HOME=/home/u"} << "/tmp/quellart-1000";
        // The session's entry stands first here, so the result shows precedence by name and not by
        // position.
        QTest::newRow("the main window's before the session's")
            << QStringList{"XDG_RUNTIME_DIR=/run/user/1000", "QUELLART_RUNTIME_DIR=/tmp/quellart-1000"}
            << "/tmp/quellart-1000";
        QTest::newRow("none") << QStringList{"HOME=/home/u"} << "";
        // An unusable folder is expected to give the same empty string as a missing one.
        QTest::newRow("a relative one is none") << QStringList{"XDG_RUNTIME_DIR=run"} << "";
    }
    void findsTheFolderWhereTheSessionsProcessesMeet()
    {
        QFETCH(QStringList, inherited);
        std::vector<std::string> words;
        std::vector<char *> pointers = arrayOf(inherited, words);
        const relay::ChildEnvironments environments(pointers.data());
        QTEST(QString::fromStdString(environments.runtimeFolder()), "runtimeFolder");
        // The sender gets the user's variables and the folder, never Quellart's own.
        const QStringList sender = entries(environments.sender());
        for (const QString &entry : sender)
            QVERIFY2(!entry.startsWith(QLatin1String("QUELLART_")), qPrintable(entry));
        // Rows without a HOME entry pass this loop unchecked.
        for (const QString &entry : inherited)
            if (entry.startsWith(QLatin1String("HOME=")))
                QVERIFY2(sender.contains(entry), qPrintable(sender.join(u' ')));
        // Where the main window made the folder, the sender finds the session's runtime folder there.
        if (inherited.contains(QStringLiteral("QUELLART_RUNTIME_DIR=/tmp/quellart-1000")))
            QVERIFY2(sender.contains(QStringLiteral("XDG_RUNTIME_DIR=/tmp/quellart-1000"))
                         && !sender.contains(QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000")),
                     qPrintable(sender.join(u' ')));
    }

    void takesTheFirstBoardsScanForItselfAlone_data()
    {
        QTest::addColumn<QStringList>("inherited");
        // Kept apart from value, because an empty serial and a missing one would look alike in the
        // string.
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<QString>("value");

        QTest::newRow("scanned") << QStringList{"HOME=/home/u", "QUELLART_SCANNED_SERIAL=0000002A"} << true
                                 << "0000002A";
        // Empty is a value the relay checks and refuses, not the absence of a scan.
        QTest::newRow("scanned empty") << QStringList{"QUELLART_SCANNED_SERIAL="} << true << "";
        QTest::newRow("none") << QStringList{"HOME=/home/u"} << false << "";
    }
    void takesTheFirstBoardsScanForItselfAlone()
    {
        QFETCH(QStringList, inherited);
        QFETCH(bool, scanned);
        QFETCH(QString, value);
        std::vector<std::string> words;
        std::vector<char *> pointers = arrayOf(inherited, words);
        const relay::ChildEnvironments environments(pointers.data());
        QCOMPARE(environments.scannedSerial().has_value(), scanned);
        // The optional may be read only when it holds a value; the "none" row stops at the check
        // before.
        if (scanned)
            QCOMPARE(QString::fromStdString(*environments.scannedSerial()), value);
        // Searching the joined text for part of the name catches the variable whatever its value,
        // the empty one included.
        for (const QStringList &child : {entries(environments.tool()), entries(environments.window())})
            QVERIFY2(!child.join(u' ').contains(QLatin1String("SCANNED")), qPrintable(child.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestChildEnvironments)
#include "test_childenvironments.moc"
