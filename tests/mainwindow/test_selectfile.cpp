#include "faketool.h"
#include "modaldriver.h"
#include "statusbar.h"
#include "tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers the next file dialog as a user would: types a name and presses Enter, or presses Escape
// when the name is empty. Records how the dialog was set up when it opened.
class FileDialogDriver : public QObject
{
public:
    explicit FileDialogDriver(const QString &answer)
        : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &FileDialogDriver::poll);
        m_timer.start(10);
    }

    QString directory;
    QString selectedFilter;
    QStringList nameFilters;
    QString preselectedName;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;

private:
    void poll()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        m_timer.stop();
        directory = dialog->directory().absolutePath();
        selectedFilter = dialog->selectedNameFilter();
        nameFilters = dialog->nameFilters();
        fileMode = dialog->fileMode();
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        preselectedName = nameEdit->text();
        if (m_answer.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        nameEdit->setText(m_answer);
        QTest::keyClick(nameEdit, Qt::Key_Return);
    }

    QString m_answer;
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

    void confirmedFileGoesToStatusBar();
    void cancelBeforeAnyChoiceKeepsPanelEmpty();
    void cancelAfterChoiceKeepsEarlierFile();
    void secondFileReplacesFirst();
    void listsOnlyExistingBinFiles();
    void pathWithSpacesReachesToolAsOneArgument();
    void choosingFileDoesNotMoveWhereToolIsFound();

private:
    QString makeFile(const QString &relativePath);
    QString choose(TForm1 &form, const QString &answer, QStringList *notices = nullptr);
    // Chooses the file and presses Write with a fake tool on PATH; returns what the tool received.
    QStringList chooseAndWrite(const QString &firmware, QString *toolPath);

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

QString TestSelectFile::choose(TForm1 &form, const QString &answer, QStringList *notices)
{
    FileDialogDriver dialogDriver(answer);
    ModalDriver noticeDriver;
    form.Button2Click();
    if (notices)
        *notices = noticeDriver.texts;
    return form.StatusBar1->panelText();
}

void TestSelectFile::confirmedFileGoesToStatusBar()
{
    const QString firmware = makeFile(QStringLiteral("fw/app.bin"));
    TForm1 form;
    QStringList notices;
    QCOMPARE(choose(form, firmware, &notices), firmware);
    QCOMPARE(notices, QStringList());
}

void TestSelectFile::cancelBeforeAnyChoiceKeepsPanelEmpty()
{
    TForm1 form;
    QStringList notices;
    QCOMPARE(choose(form, QString(), &notices), QString());
    QCOMPARE(notices, QStringList{QStringLiteral("Open file was cancelled")});
}

void TestSelectFile::cancelAfterChoiceKeepsEarlierFile()
{
    const QString firmware = makeFile(QStringLiteral("app.bin"));
    TForm1 form;
    choose(form, firmware);
    QStringList notices;
    QCOMPARE(choose(form, QString(), &notices), firmware);
    QCOMPARE(notices, QStringList{QStringLiteral("Open file was cancelled")});
}

void TestSelectFile::secondFileReplacesFirst()
{
    const QString first = makeFile(QStringLiteral("one/first.bin"));
    const QString second = makeFile(QStringLiteral("two/second.bin"));
    TForm1 form;
    choose(form, first);
    FileDialogDriver dialogDriver(second);
    form.Button2Click();
    QCOMPARE(form.StatusBar1->panelText(), second);
    // The dialog reopened where the first file was, with that file selected.
    QCOMPARE(dialogDriver.directory, QFileInfo(first).absolutePath());
    QCOMPARE(dialogDriver.preselectedName, QStringLiteral("first.bin"));
}

void TestSelectFile::listsOnlyExistingBinFiles()
{
    makeFile(QStringLiteral("app.bin"));
    TForm1 form;
    FileDialogDriver dialogDriver(m_files->filePath(QStringLiteral("missing.bin")));
    ModalDriver noticeDriver;
    // A name that does not exist is refused and the dialog stays open; Escape then cancels it.
    QTimer::singleShot(300, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    form.Button2Click();
    QCOMPARE(form.StatusBar1->panelText(), QString());
    QCOMPARE(dialogDriver.directory, m_files->path());
    QCOMPARE(dialogDriver.nameFilters, QStringList{QStringLiteral("STM32Firmware (*.bin)")});
    QCOMPARE(dialogDriver.selectedFilter, QStringLiteral("STM32Firmware (*.bin)"));
    QCOMPARE(dialogDriver.fileMode, QFileDialog::ExistingFile);
}

QStringList TestSelectFile::chooseAndWrite(const QString &firmware, QString *toolPath)
{
    FakeTool tool(QStringLiteral("stm32flash"));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", tool.directory().toLocal8Bit());
    TForm1 form;
    form.C_show->setChecked(false);
    choose(form, firmware);
    ModalDriver driver;
    form.Button1Click();
    qputenv("PATH", savedPath);
    *toolPath = tool.path();
    return tool.waitForArguments();
}

void TestSelectFile::pathWithSpacesReachesToolAsOneArgument()
{
    const QString firmware = makeFile(QStringLiteral("My Firmware/app v2.bin"));
    QString toolPath;
    QCOMPARE(chooseAndWrite(firmware, &toolPath).mid(0, 4), (QStringList{"-v", "-w", firmware, "-i"}));
}

void TestSelectFile::choosingFileDoesNotMoveWhereToolIsFound()
{
    // A program named like the tool beside the firmware must not be what Write starts.
    const QString firmware = makeFile(QStringLiteral("downloads/app.bin"));
    const QString planted = QFileInfo(firmware).absolutePath() + QStringLiteral("/stm32flash");
    QVERIFY(QFile::copy(makeFile(QStringLiteral("empty-script")), planted));
    QVERIFY(QFile::setPermissions(planted, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QString toolPath;
    QCOMPARE(chooseAndWrite(firmware, &toolPath).value(2), firmware);
    QCOMPARE(ToolExe, toolPath);
}

QTEST_MAIN(TestSelectFile)
#include "test_selectfile.moc"
