#include "faketool.h"
#include "launchrequest.h"
#include "modaldriver.h"
#include "statusbar.h"
#include "tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QListView>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QList<QWidget *> visibleTopLevels()
{
    QList<QWidget *> visible;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            visible << widget;
    }
    return visible;
}

// Answers each file dialog as a user would, one answer per time the dialog is in front: a file
// name typed and confirmed with Enter, or Escape for an empty answer. Records how the dialog was
// set up when it first opened, and anything that was missing from it.
class FileDialogDriver : public QObject
{
public:
    explicit FileDialogDriver(const QStringList &answers)
        : m_answers(answers)
    {
        connect(&m_timer, &QTimer::timeout, this, &FileDialogDriver::poll);
        m_timer.start(10);
    }

    QString directory;
    QString selectedFilter;
    QStringList nameFilters;
    QString preselectedName;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList faults;

private:
    void poll()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_answers.isEmpty())
            return;
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!nameEdit) {
            faults << QStringLiteral("the dialog has no file name field");
            dialog->reject();
            return;
        }
        if (!m_seen) {
            m_seen = true;
            directory = dialog->directory().absolutePath();
            selectedFilter = dialog->selectedNameFilter();
            nameFilters = dialog->nameFilters();
            fileMode = dialog->fileMode();
            preselectedName = nameEdit->text();
        }
        const QString answer = m_answers.constFirst();
        if (answer.isEmpty()) {
            m_answers.removeFirst();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        nameEdit->setText(answer);
        // A dialog still reading its folder may yet select the file it was given; wait for that.
        if (nameEdit->text() != answer)
            return;
        m_answers.removeFirst();
        QTest::keyClick(nameEdit, Qt::Key_Return);
    }

    QStringList m_answers;
    bool m_seen = false;
    QTimer m_timer;
};

// Closes the file dialog by one route once it is in front. "typed" types a name prefix at a
// person's pace, waits for the name completer's list to show, then finishes the name and presses
// Enter with the list still open.
class ClosingRoute : public QObject
{
public:
    ClosingRoute(const QString &route, const QString &fileName)
        : m_route(route)
        , m_fileName(fileName)
    {
        connect(&m_timer, &QTimer::timeout, this, &ClosingRoute::step);
        m_timer.start(60);
    }

    bool completerListShown = false;
    QStringList faults;

private:
    void step()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        if (!nameEdit || !buttons || !list) {
            faults << QStringLiteral("the dialog lacks a part this route needs");
            m_timer.stop();
            dialog->reject();
            return;
        }
        // A person sees the dialog take the keyboard and list the folder's files before acting.
        if (!m_ready) {
            if (QApplication::activeWindow() != dialog || QApplication::focusWidget() != nameEdit
                || list->model()->rowCount(list->rootIndex()) < 2)
                return;
            m_ready = true;
        }
        if (m_route == QLatin1String("Escape")) {
            m_timer.stop();
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (m_route == QLatin1String("window close")) {
            m_timer.stop();
            dialog->close();
        } else if (m_route == QLatin1String("Open button")) {
            nameEdit->setText(m_fileName);
            m_timer.stop();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
        } else if (m_route == QLatin1String("double-click")) {
            const auto *model = list->model();
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                const QModelIndex item = model->index(row, 0, list->rootIndex());
                if (item.data().toString() != m_fileName)
                    continue;
                m_timer.stop();
                const QPoint at = list->visualRect(item).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        } else {
            typeOneStep(dialog, nameEdit);
        }
    }

    // Keys go where the application sends a person's keys: to an open popup, else the focus.
    static QWidget *keyTarget(QWidget *fallback)
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    }

    void typeOneStep(QFileDialog *dialog, QLineEdit *nameEdit)
    {
        const qsizetype prefix = m_fileName.size() - 4;
        if (m_typed < prefix) {
            QTest::keyClick(keyTarget(nameEdit), m_fileName.at(m_typed++).toLatin1());
            return;
        }
        QWidget *popup = nameEdit->completer() ? nameEdit->completer()->popup() : nullptr;
        if (!popup || !popup->isVisible()) {
            if (++m_waits < 100)
                return;
            faults << QStringLiteral("the name completer's list never showed");
        } else {
            completerListShown = true;
        }
        m_timer.stop();
        for (const QChar c : m_fileName.mid(prefix))
            QTest::keyClick(keyTarget(nameEdit), c.toLatin1());
        QTest::keyClick(keyTarget(nameEdit), Qt::Key_Return);
        // Should Enter not close it, the test must fail, not hang.
        QTimer::singleShot(10000, dialog, [this, dialog] {
            faults << QStringLiteral("Enter did not close the dialog");
            dialog->reject();
        });
    }

    QString m_route;
    QString m_fileName;
    bool m_ready = false;
    qsizetype m_typed = 0;
    int m_waits = 0;
    QTimer m_timer;
};

} // namespace

class TestSelectFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choiceReachesStatusBar_data();
    void choiceReachesStatusBar();
    void listsOnlyExistingBinFiles();
    void pathWithSpacesReachesToolAsOneArgument();
    void choosingFileDoesNotMoveWhereToolIsFound();
    void closingTheDialogLeavesOnlyTheWindow_data();
    void closingTheDialogLeavesOnlyTheWindow();

private:
    QString makeFile(const QString &relativePath);
    QString choose(TForm1 &form, const QString &answer);
    // Chooses the file and presses Write with a fake tool on PATH; returns what the tool received.
    QStringList chooseAndWrite(const QString &firmware);

    std::unique_ptr<QTemporaryDir> m_files;
    QString m_savedDirectory;
};

void TestSelectFile::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    m_savedDirectory = QDir::currentPath();
}

void TestSelectFile::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_files->path()));
}

void TestSelectFile::cleanup()
{
    QDir::setCurrent(m_savedDirectory);
}

QString TestSelectFile::makeFile(const QString &relativePath)
{
    const QString path = m_files->filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("\x01\x02", 2);
    return path;
}

QString TestSelectFile::choose(TForm1 &form, const QString &answer)
{
    FileDialogDriver dialogDriver({answer});
    ModalDriver noticeDriver;
    form.Button2Click();
    if (!dialogDriver.faults.isEmpty())
        return dialogDriver.faults.join(QLatin1Char('\n'));
    return form.StatusBar1->panelText();
}

void TestSelectFile::choiceReachesStatusBar_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("notices");
    const QStringList cancelled{QStringLiteral("Open file was cancelled")};
    QTest::newRow("file confirmed") << "" << "fw/app.bin" << "fw/app.bin" << QStringList();
    QTest::newRow("cancel before any choice") << "" << "" << "" << cancelled;
    QTest::newRow("cancel after a choice keeps it") << "app.bin" << "" << "app.bin" << cancelled;
    QTest::newRow("second file replaces the first") << "one/first.bin" << "two/second.bin" << "two/second.bin" << QStringList();
}

void TestSelectFile::choiceReachesStatusBar()
{
    QFETCH(QString, earlier);
    QFETCH(QString, answer);
    QFETCH(QString, panel);
    QFETCH(QStringList, notices);
    const auto pathOf = [this](const QString &relativePath) {
        return relativePath.isEmpty() ? QString() : makeFile(relativePath);
    };
    const QString earlierPath = pathOf(earlier);
    const QString answerPath = pathOf(answer);
    TForm1 form;
    if (!earlierPath.isEmpty())
        QCOMPARE(choose(form, earlierPath), earlierPath);

    FileDialogDriver dialogDriver({answerPath});
    ModalDriver noticeDriver;
    form.Button2Click();
    QCOMPARE(dialogDriver.faults, QStringList());
    QCOMPARE(form.StatusBar1->panelText(), panel.isEmpty() ? QString() : m_files->filePath(panel));
    QCOMPARE(noticeDriver.texts, notices);
    if (!earlierPath.isEmpty()) {
        // The dialog reopened where the earlier file was, with that file selected.
        QCOMPARE(dialogDriver.directory, QFileInfo(earlierPath).absolutePath());
        QCOMPARE(dialogDriver.preselectedName, QFileInfo(earlierPath).fileName());
    }
}

void TestSelectFile::listsOnlyExistingBinFiles()
{
    makeFile(QStringLiteral("app.bin"));
    TForm1 form;
    // A name that does not exist is refused and the dialog stays open; Escape then cancels it.
    FileDialogDriver dialogDriver({m_files->filePath(QStringLiteral("missing.bin")), QString()});
    ModalDriver noticeDriver;
    form.Button2Click();
    QCOMPARE(dialogDriver.faults, QStringList());
    QCOMPARE(noticeDriver.texts.size(), 2);
    QVERIFY2(noticeDriver.texts.constFirst().contains(QStringLiteral("missing.bin")), qPrintable(noticeDriver.texts.constFirst()));
    QCOMPARE(noticeDriver.texts.constLast(), QStringLiteral("Open file was cancelled"));
    QCOMPARE(form.StatusBar1->panelText(), QString());
    QCOMPARE(dialogDriver.directory, m_files->path());
    QCOMPARE(dialogDriver.nameFilters, QStringList{QStringLiteral("STM32Firmware (*.bin)")});
    QCOMPARE(dialogDriver.selectedFilter, QStringLiteral("STM32Firmware (*.bin)"));
    QCOMPARE(dialogDriver.fileMode, QFileDialog::ExistingFile);
}

QStringList TestSelectFile::chooseAndWrite(const QString &firmware)
{
    FakeTool tool(QStringLiteral("stm32flash"));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", tool.directory().toLocal8Bit());
    TForm1 form;
    form.C_show->setChecked(false);
    // The built console in place of the installed one; it keeps its record and bench log here.
    QTemporaryDir state;
    form.setLauncher([&state](flashjob::LaunchRequest request, QString *reason) {
        request.program = QStringLiteral(QUELLART_CONSOLE);
        request.environment << QStringLiteral("XDG_STATE_HOME=") + state.path();
        return flashjob::startDetached(request, reason);
    });
    choose(form, firmware);
    ModalDriver driver;
    form.Button1Click();
    qputenv("PATH", savedPath);
    const QStringList arguments = tool.waitForArguments();
    // The console's last step; the folder is not removed under it.
    if (!QTest::qWaitFor([&state] { return QFile::exists(state.filePath(QStringLiteral("quellart/bench.csv"))); }, 5000))
        return {QStringLiteral("<no line in the bench log>")};
    return arguments;
}

void TestSelectFile::pathWithSpacesReachesToolAsOneArgument()
{
    const QString firmware = makeFile(QStringLiteral("My Firmware/app v2.bin"));
    QCOMPARE(chooseAndWrite(firmware).mid(0, 4), (QStringList{"-v", "-w", firmware, "-i"}));
}

void TestSelectFile::choosingFileDoesNotMoveWhereToolIsFound()
{
    // A program named like the tool beside the firmware must not be what Write starts.
    const QString firmware = makeFile(QStringLiteral("downloads/app.bin"));
    const QString planted = QFileInfo(firmware).absolutePath() + QStringLiteral("/stm32flash");
    QVERIFY(QFile::copy(makeFile(QStringLiteral("empty-script")), planted));
    QVERIFY(QFile::setPermissions(planted, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The tool on PATH is the one that receives the write.
    QCOMPARE(chooseAndWrite(firmware).value(2), firmware);
}

void TestSelectFile::closingTheDialogLeavesOnlyTheWindow_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("typed name and Enter, completer list open") << "typed" << true;
    QTest::newRow("Open button") << "Open button" << true;
    QTest::newRow("double-click") << "double-click" << true;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("window close") << "window close" << false;
}

void TestSelectFile::closingTheDialogLeavesOnlyTheWindow()
{
    QFETCH(QString, route);
    QFETCH(bool, chosen);
    // Two names that share a prefix, so that the completer has a list to show.
    const QString firmware = makeFile(QStringLiteral("firmware.bin"));
    makeFile(QStringLiteral("firmware-old.bin"));
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Button2->setFocus();

    ClosingRoute closing(route, QStringLiteral("firmware.bin"));
    ModalDriver noticeDriver;
    QTest::keyClick(form.Button2, Qt::Key_Space);
    QCOMPARE(closing.faults, QStringList());
    if (route == QLatin1String("typed"))
        QVERIFY(closing.completerListShown);
    QCOMPARE(form.StatusBar1->panelText(), chosen ? firmware : QString());
    QCOMPARE(noticeDriver.texts.size(), chosen ? 0 : 1);

    QCOMPARE(form.Opendialog, nullptr);
    QTRY_COMPARE(visibleTopLevels(), QList<QWidget *>{&form});
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(QApplication::focusWidget(), form.Button2);
    // The keyboard works again: Tab moves on from the button that had the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.C_show);
}

QTEST_MAIN(TestSelectFile)
#include "test_selectfile.moc"
