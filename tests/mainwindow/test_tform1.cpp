/*
 * Checks the main window from the outside: its look, layout, tab order, titles, accessible names,
 * file drops, and what pressing Write shows and starts. Before each test row a fresh working
 * folder, a fake flashing tool and a fake console are put in place, so a press ends in recorded
 * arguments and not in a programmed board. Tests build a form, drive it with events or direct
 * calls, then compare its widgets, the notices a modal driver collected and the launches recorded.
 * Since notices and questions block the press that opens them, whatever answers them has to be set
 * up before that press. Comparisons return from a test as soon as they fail, so clean-up lives in
 * scope guards, in the per-test cleanup, or ahead of the comparison.
 */
#include "accessibility.h"
#include "environmentguard.h"
#include "faketool.h"
#include "linklabel.h"
#include "modaldriver.h"
#include "portcombobox.h"
#include "statusbar.h"
#include "requirements.h"
#include "scanfield.h"
#include "serialledger.h"
#include "station.h"
#include "stationfiles.h"
#include "designfont.h"
#include "textfile.h"
#include "tform1.h"
#include "translations.h"
#include "visualstyle.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace {

// Shared by the rows that expect the notice alone and those that expect it with a second line
// added.
const QString powerCycleText = QStringLiteral("Once the programming is ready, please powercycle the unit");

// Gives the control a user would say has the focus, so a test can compare it with the form's
// members. Returns null when nothing in the application has the focus.
QWidget *focusedControl()
{
    QWidget *focused = QApplication::focusWidget();
    // The port box's text field takes the focus on the box's behalf.
    if (focused && focused->parentWidget() && qobject_cast<QComboBox *>(focused->parentWidget()))
        return focused->parentWidget();
    return focused;
}

// Takes the window's launches in place of starting processes, and counts them.
class LaunchCounter
{
public:
    // The launcher keeps a pointer to this counter, so the form must not launch once the counter
    // is gone, and a copy of the counter would stay at the value it was copied with. Returning
    // true reports a successful start, so a press goes through without a process.
    explicit LaunchCounter(TForm1 &form)
    {
        form.setLauncher([this](const flashjob::LaunchRequest &, QString *) {
            ++count;
            return true;
        });
    }

    int count = 0;
};

// What the window answered to one event of a drag.
struct DragAnswer
{
    // These defaults also stand for an event that was never sent: a drag refused on entering
    // leaves its move and drop as not accepted with Ignore, and checks that loop over the three
    // answers still hold.
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

struct DragAnswers
{
    DragAnswer enter;
    DragAnswer move;
    DragAnswer drop;
    // Says that the drop event was sent, not that the file was taken; for that, look at the drop's
    // own answer.
    bool dropped = false;
};

// What a file manager offers for the files: their URLs, also as text for a text field to paste.
void offerFiles(QMimeData *data, const QStringList &paths)
{
    QList<QUrl> urls;
    QStringList texts;
    for (const QString &path : paths) {
        urls << QUrl::fromLocalFile(path);
        texts << urls.constLast().toString();
    }
    data->setUrls(urls);
    data->setText(texts.join(QLatin1Char('\n')));
}

// Drags the files to a point of the window and drops them there, as a real drag reaches it: each
// event goes to the widget under the point first. The drag ends with no drop once it is refused.
DragAnswers dragFiles(QWidget *window, const QPoint &at, const QStringList &paths, Qt::DropActions actions,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The events hold a pointer to this data and do not own it, so it has to outlive the last of
    // them.
    QMimeData data;
    offerFiles(&data, paths);
    // childAt gives the innermost child at the point, such as the text field inside the port box,
    // and null where the window itself is bare.
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    // Drag positions are relative to the receiver: for a child whose corner is at (100, 40), the
    // window's point (110, 45) becomes (10, 5).
    const QPoint local = target->mapFrom(window, at);
    DragAnswers answers;
    QDragEnterEvent enter(local, actions, &data, Qt::LeftButton, modifiers);
    // Sent through the application, the enter climbs from this widget to its parents until one
    // that accepts drops takes it. Qt remembers that widget and hands it the move, leave and drop
    // that follow, so the enter cannot be left out.
    QApplication::sendEvent(target, &enter);
    // A drag event starts out unaccepted but already carrying the proposed action, so Ignore shows
    // up here after a refusal because the receiver set it.
    answers.enter = {enter.isAccepted(), enter.dropAction()};
    if (!enter.isAccepted())
        return answers;
    // As Qt does, a move comes already answered as the enter was, for a widget that leaves it alone.
    QDragMoveEvent move(local, actions, &data, Qt::LeftButton, modifiers);
    move.setDropAction(enter.dropAction());
    move.accept();
    QApplication::sendEvent(target, &move);
    answers.move = {move.isAccepted(), move.dropAction()};
    // The leave tells the receiver that the drag is over, as no drop will follow. The drop's
    // answer keeps its defaults.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return answers;
    }
    // Unlike the move, the drop inherits nothing from the earlier answers. It starts unaccepted
    // with the action the modifiers propose, so with Shift held the receiver has to choose Copy
    // once more.
    QDropEvent drop(local, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &drop);
    answers.drop = {drop.isAccepted(), drop.dropAction()};
    answers.dropped = true;
    return answers;
}

// Drags the files onto the middle of the window and drops them there, as a file manager does.
void dropFiles(QWidget *window, const QStringList &paths)
{
    // No modifier is held and the three actions are on offer. The answers are dropped, since
    // callers judge by the status bar's text and the notices raised. A control lying under the
    // centre is the first to get the events.
    dragFiles(window, window->rect().center(), paths, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
}

// Makes a file of two bytes at the path.
bool makeFile(const QString &path)
{
    // Replaces a file already at the path. This write stops at the terminating zero, so a test
    // byte of zero would cut the count short. The file is closed on return, so its content is on
    // disk before it gets dragged.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("\x01\x02") == 2;
}

} // namespace

// Qt Test runs the private slots as tests, except that initTestCase runs once at the start, init
// and cleanup run around every test and every data row, and a slot ending in _data fills the table
// for the test of the same name.
class TestTForm1 : public QObject
{
    Q_OBJECT
public slots:
    // Called by its name, given as a string to QDesktopServices, so renaming it or changing its
    // single QUrl parameter breaks the tests at run time and not when compiling.
    void recordOpenedUrl(const QUrl &url) { m_openedUrls << url; }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsInInitialState();
    void fitsDesignedSizeInItsStyleAndFont();
    void controlsFitTheWindowWithoutOverlapping_data();
    void controlsFitTheWindowWithoutOverlapping();
    void controlsKeepTheirArrangement_data();
    void controlsKeepTheirArrangement();
    void tabOrderStartsAtWriteButton();
    void resizingMovesOnlyTheStatusBar();
    void labelClickOpensMakerAddressOnce();
    void titleFitsTheFrame_data();
    void titleFitsTheFrame();
    void controlsSayWhatTheyAre_data();
    void controlsSayWhatTheyAre();
    void linkFollowsItsPressAction();

    void writeShowsNoticeThenStartsTool_data();
    void writeShowsNoticeThenStartsTool();
    void enterRightAfterStartRunsWrite();
    void twoPressesStartTwoTools();
    void missingToolIsSaidBeforeAnyPowerCycle();
    void toolInTheWorkingFolderIsNotRun();
    void missingConsoleIsReported();
    void firmwareThatIsNoFileIsRefused_data();
    void firmwareThatIsNoFileIsRefused();
    void droppedFile_data();
    void droppedFile();
    void dropOnAnyControlIsTheWindows_data();
    void dropOnAnyControlIsTheWindows();
    void dragIsTakenOnlyAsCopy_data();
    void dragIsTakenOnlyAsCopy();
    void barcodeStationAsksForTheFirstBoard_data();
    void barcodeStationAsksForTheFirstBoard();

private:
    // Where init puts the link to the fake console, and where cleanup and the missing-console test
    // remove it.
    QString consoleLinkPath() const;

    // Filled by recordOpenedUrl and emptied after each test, so a test sees just the addresses it
    // caused to open.
    QList<QUrl> m_openedUrls;
    // Held from init to cleanup. A test that needs another PATH lays a second guard of its own
    // over this one, which goes out of scope first.
    std::unique_ptr<EnvironmentGuard> m_path;
    // The folder the program was started in, read once and returned to after each test.
    QString m_savedDirectory;
    // The working folder during a test, and the place for its firmware files. It is new for every
    // row, so rows can reuse a name such as x.bin for a file, a link, a FIFO or a folder.
    std::unique_ptr<QTemporaryDir> m_startupDirectory;
    // Made anew for each test together with the console, so a run recorded in one test is not
    // counted in the next.
    std::unique_ptr<FakeTool> m_tool;
    std::unique_ptr<FakeTool> m_console;
};

void TestTForm1::initTestCase()
{
    // Done once, ahead of every form the tests build.
    installWidgetAccessibility();
    loadDesignFontFamily();
    // Has to be read here, since init changes the folder before the first test.
    m_savedDirectory = QDir::currentPath();
}

void TestTForm1::init()
{
    // Assigning deletes the previous test's folder. By then cleanup has already left it, so the
    // process never stands in a folder being removed.
    m_startupDirectory = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_startupDirectory->path()));
    m_tool = std::make_unique<FakeTool>(QStringLiteral("stm32flash"));
    m_console = std::make_unique<FakeTool>(QStringLiteral("quellart-console"));
    QVERIFY(m_tool->isValid() && m_console->isValid());
    // The tool is found on PATH; the console is looked for beside the executable.
    m_path = std::make_unique<EnvironmentGuard>("PATH", m_tool->directory().toLocal8Bit());
    // QFile::link does not replace an existing name, so a link left by a run that was cut short
    // would make the next line fail.
    QFile::remove(consoleLinkPath());
    QVERIFY(QFile::link(m_console->path(), consoleLinkPath()));
}

void TestTForm1::cleanup()
{
    // Qt Test calls this after a failed test too. The link goes now because its target belongs to
    // a fake console that the next init replaces.
    QFile::remove(consoleLinkPath());
    m_path.reset();
    // The style sheet belongs to the application and not to a form, so without this a styled test
    // would change the measurements of the ones after it.
    qApp->setStyleSheet(QString());
    QDir::setCurrent(m_savedDirectory);
    m_openedUrls.clear();
}

QString TestTForm1::consoleLinkPath() const
{
    // Built from the program's own folder and not from the working folder, which init changes for
    // each test.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quellart-console"));
}

void TestTForm1::startsInInitialState()
{
    // The form is not shown here: these are the values its construction alone gives it.
    TForm1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Quellart"));
    QCOMPARE(form.accessibleDescription(), QStringLiteral("Quellart by Maraveth"));
    QCOMPARE(form.Button1->text(), QStringLiteral("Write STM"));
    QCOMPARE(form.Button2->text(), QStringLiteral("Select File"));
    QCOMPARE(form.C_show->text(), QStringLiteral("Show me the progress in a window"));
    QVERIFY(form.C_show->isChecked());
    QVERIFY(form.ComboBox1->isEditable());
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Select Comport"));
    // The prompt is just the text of the edit field and not an entry in the list. It is therefore
    // also what goes out as the port if nobody picks one, as enterRightAfterStartRunsWrite shows.
    QCOMPARE(form.ComboBox1->count(), 0);
    QCOMPARE(form.Label1->text(), QStringLiteral("www.maraveth.example"));
    QCOMPARE(form.Label1->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!form.Label1->font().underline());
    QCOMPARE(form.StatusBar1->panelText(), QString());
    QVERIFY(form.StatusBar1->isSizeGripEnabled());

    // The window can be closed but offers no minimize or maximize button.
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // Other tests look controls up by these object names, which their data rows hold as strings.
    // The name is passed as the message, so a failure says which control was not found.
    for (const char *name : {"Button1", "ComboBox1", "StatusBar1", "Button2", "Label1", "C_show"})
        QVERIFY2(form.findChild<QWidget *>(QString::fromLatin1(name)), name);
}

void TestTForm1::fitsDesignedSizeInItsStyleAndFont()
{
    // The expected size follows from this font's metrics, so a substitute font would make the
    // comparison meaningless.
    QUELLART_REQUIRE_FONT("Tahoma");
    applyVisualStyle(*qApp, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    TForm1 form;
    // QFontInfo reports the font actually used for drawing, where QFont::family would repeat the
    // requested name even after a substitution.
    const QString family = QFontInfo(form.Button1->font()).family();
    const QSize size = form.size();
    // Family and size are read before this line because clearing the style can change both. It
    // comes before the comparisons because a failed one leaves the test at once.
    qApp->setStyleSheet(QString());
    QCOMPARE(family, QStringLiteral("Tahoma"));
    QCOMPARE(size, QSize(251, 150));
}

void TestTForm1::controlsFitTheWindowWithoutOverlapping_data()
{
    QTest::addColumn<bool>("styled");
    // The plain row measures with whatever font and style the machine supplies, so the layout has
    // to adapt and not just fit one font.
    QTest::newRow("plain") << false;
    QTest::newRow("its style and font") << true;
}

// Each control lies inside the window, clear of the others, and wide enough for its text; the window
// is at least its designed client size.
void TestTForm1::controlsFitTheWindowWithoutOverlapping()
{
    QFETCH(bool, styled);
    if (styled) {
        QUELLART_REQUIRE_FONT("Tahoma");
        applyVisualStyle(*qApp, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    }
    // Built after the style is applied, so the form's first layout already uses the styled font.
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A lower bound and not an exact size: a wider font may need a larger window.
    QVERIFY(form.width() >= 251 && form.height() >= 150);
    const QList<QWidget *> controls{form.Button1, form.ComboBox1, form.Button2, form.C_show, form.Label1, form.StatusBar1};
    for (QWidget *control : controls) {
        const QByteArray name = control->objectName().toLatin1();
        // A widget's geometry is relative to its parent, so it can be compared with the window's
        // rectangle as long as the controls are its direct children.
        QVERIFY2(form.rect().contains(control->geometry()), name.constData());
        QVERIFY2(control->width() >= control->sizeHint().width(), name.constData());
        // Height is held against one line of the control's font, a looser demand than the size
        // hint used for the width.
        QVERIFY2(control->height() >= control->fontMetrics().height(), name.constData());
        for (QWidget *other : controls) {
            // Neighbours may touch but not share a pixel: a control whose last column is 99 is
            // clear of one starting at 100. The check on identity keeps a control from being found
            // to overlap itself.
            if (other != control)
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + QLatin1Char(' ') + other->objectName()));
        }
    }
}

void TestTForm1::controlsKeepTheirArrangement_data()
{
    // The first two columns hold object names, which the test resolves with findChild.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("leftOf"); // otherwise above

    QTest::newRow("Write STM left of Select File") << "Button1" << "Button2" << true;
    QTest::newRow("Write STM left of the port box") << "Button1" << "ComboBox1" << true;
    QTest::newRow("Select File above the port box") << "Button2" << "ComboBox1" << false;
    QTest::newRow("Write STM above the check box") << "Button1" << "C_show" << false;
    QTest::newRow("port box above the check box") << "ComboBox1" << "C_show" << false;
    QTest::newRow("check box above the address") << "C_show" << "Label1" << false;
    QTest::newRow("address above the status bar") << "Label1" << "StatusBar1" << false;
}

// The big Write button on the left, file and port to its right, the progress choice below them,
// then the maker's address and the status bar at the bottom.
void TestTForm1::controlsKeepTheirArrangement()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, leftOf);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto *firstControl = form.findChild<QWidget *>(first);
    const auto *secondControl = form.findChild<QWidget *>(second);
    QVERIFY(firstControl && secondControl);
    const QRect firstPlace = firstControl->geometry();
    const QRect secondPlace = secondControl->geometry();
    // right() and bottom() give the last pixel inside the rectangle. A control at x 10 with width
    // 90 ends at 99, so a neighbour starting at 100 passes the strict comparison and one starting
    // at 99 fails.
    const int firstEnd = leftOf ? firstPlace.right() : firstPlace.bottom();
    const int secondStart = leftOf ? secondPlace.left() : secondPlace.top();
    QVERIFY2(firstEnd < secondStart, qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                                    .arg(first).arg(firstEnd).arg(second).arg(secondStart)));
}

void TestTForm1::tabOrderStartsAtWriteButton()
{
    TForm1 form;
    form.show();
    // Waits for activation and not just exposure, because the application has no focus widget
    // until one of its windows is active.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(focusedControl(), form.Button1);
    // Ending on the first control again shows that the chain closes, and that neither the address
    // label nor the status bar is a stop in it.
    const QList<QWidget *> sequence{form.ComboBox1, form.Button2, form.C_show, form.Button1};
    for (QWidget *next : sequence) {
        // The key goes to the widget that really has the focus. For the port box that is its inner
        // text field, while the comparison below uses the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(), next);
    }
}

void TestTForm1::resizingMovesOnlyTheStatusBar()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The status bar is left out, being the one that should follow the window. Geometry is
    // recorded after the window is exposed, when the first layout is done.
    const QList<QWidget *> controls{form.Button1, form.ComboBox1, form.Button2, form.C_show, form.Label1};
    QList<QRect> before;
    for (QWidget *control : controls)
        before << control->geometry();
    form.resize(form.width() + 200, form.height() + 100);
    // The status bar may get its new width in a later pass of the event loop, so this waits for it
    // before the other positions are compared.
    QTRY_COMPARE(form.StatusBar1->width(), form.width());
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(controls.at(i)->geometry(), before.at(i));
    // bottom() is the last row inside, so a bar flush with the lower edge of a window 250 px high
    // ends at 249.
    QCOMPARE(form.StatusBar1->geometry().bottom(), form.height() - 1);
    QCOMPARE(form.StatusBar1->x(), 0);
}

void TestTForm1::labelClickOpensMakerAddressOnce()
{
    // Has to be in place before the click, or the address would go to the desktop's browser. It
    // catches the https scheme alone.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "recordOpenedUrl");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Label1, Qt::LeftButton);
    // The handler is registered for the whole application, so it is withdrawn before a comparison
    // that may leave the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Comparing whole lists checks the address and the count together: a second opening would make
    // the list longer and fail.
    QCOMPARE(m_openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://www.maraveth.example/"))});
}

void TestTForm1::titleFitsTheFrame_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("credit");
    // The C locale stands for the untranslated source text.
    QTest::newRow("English") << "C" << "Quellart by Maraveth";
    QTest::newRow("German") << "de" << "Quellart von Maraveth";
    QTest::newRow("Spanish") << "es" << "Quellart de Maraveth";
    QTest::newRow("French") << "fr" << "Quellart par Maraveth";
    QTest::newRow("Russian") << "ru" << "Quellart от Maraveth";
    QTest::newRow("Chinese") << "zh_CN" << "Quellart（Maraveth 出品）";
}

// In each language the title fits the frame at the window's width, whole: Qt's own frame under
// Wayland draws it in the application's font or at 14 px, centred over the frame (3 px wider on
// each side than the window) and clipped 80 px from its right edge, where its three buttons are.
// Where the whole credit does not fit, the title ends at a word; the credit is the window's
// description.
void TestTForm1::titleFitsTheFrame()
{
    QFETCH(QString, locale);
    QFETCH(QString, credit);
    // Without such a font the measured width would be that of placeholder glyphs and say nothing
    // about the real title.
    if (locale == QStringLiteral("zh_CN") && QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        QSKIP("no font with Chinese characters is installed (Debian: fonts-wqy-microhei)");
    installBuiltTranslations(QLocale(locale));
    // A scope guard, because the checks below return early on failure and the next row must not
    // inherit this language. The form is declared later and so is destroyed before the
    // translations are withdrawn.
    const auto cleanUp = qScopeGuard([] { withdrawTranslations(); });
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.accessibleDescription(), credit);
    const QString title = form.windowTitle();
    QVERIFY2(title.startsWith(QStringLiteral("Quellart")), qPrintable(title));
    QFont fourteenPixels = QGuiApplication::font();
    fourteenPixels.setPixelSize(14);
    const int frameWidth = form.width() + 2 * 3;
    // A centred title grows equally to both sides, so the 80 px kept free on the right cost the
    // same on the left. At the designed width of 251 the frame is 257 px wide and leaves 97 px for
    // the title.
    const int room = frameWidth - 2 * 80;
    // Either font may be the one drawn, so the wider result has to fit.
    const int needed = std::max(QFontMetrics(QGuiApplication::font()).horizontalAdvance(title),
                                QFontMetrics(fourteenPixels).horizontalAdvance(title));
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("'%1' takes %2 px of %3").arg(title).arg(needed).arg(room)));
    // Wide enough, the frame shows the whole title again; narrow again, the short one.
    const int designedWidth = form.width();
    // At 700 px the room is 706 - 160 = 546 px. The title is compared without waiting, so the
    // window has to renew it while it handles the resize.
    form.resize(700, form.height());
    QCOMPARE(form.windowTitle(), credit);
    form.resize(designedWidth, form.height());
    QCOMPARE(form.windowTitle(), title);
}

void TestTForm1::controlsSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("value");
    // The roles are stored as int to match the column's type. An empty value means that the value
    // is not checked, not that it is expected to be empty.
    QTest::newRow("window") << "Form1" << int(QAccessible::Window) << "Quellart" << "";
    QTest::newRow("Write STM") << "Button1" << int(QAccessible::Button) << "Write STM" << "";
    QTest::newRow("port box") << "ComboBox1" << int(QAccessible::ComboBox) << "Serial port" << "/dev/ttyUSB7";
    QTest::newRow("Select File") << "Button2" << int(QAccessible::Button) << "Select File" << "";
    QTest::newRow("progress choice") << "C_show" << int(QAccessible::CheckBox) << "Show me the progress in a window" << "";
    QTest::newRow("link") << "Label1" << int(QAccessible::Link) << "www.maraveth.example" << "";
    QTest::newRow("status bar") << "StatusBar1" << int(QAccessible::StatusBar) << "Firmware file" << "";
}

void TestTForm1::controlsSayWhatTheyAre()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, accessibleName);
    QFETCH(QString, value);
    TForm1 form;
    form.ComboBox1->setEditText(QStringLiteral("/dev/ttyUSB7"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // findChild searches the children and not the object itself, so the window's own row is
    // handled separately.
    QObject *object = name == form.objectName() ? static_cast<QObject *>(&form) : form.findChild<QWidget *>(name);
    QVERIFY(object);
    // Qt keeps and frees this interface, so the test must not delete it.
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    QVERIFY(interface);
    QCOMPARE(int(interface->role()), role);
    QCOMPARE(interface->text(QAccessible::Name), accessibleName);
    if (!value.isEmpty())
        QCOMPARE(interface->text(QAccessible::Value), value);
}

void TestTForm1::linkFollowsItsPressAction()
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "recordOpenedUrl");
    TForm1 form;
    // The form is never shown: the link is reached through its accessible interface, as assistive
    // software would, without mouse or focus.
    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(form.Label1);
    QVERIFY(link && link->actionInterface());
    QCOMPARE(link->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(m_openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://www.maraveth.example/"))});
    // It stays out of the tab chain.
    QCOMPARE(form.Label1->focusPolicy(), Qt::NoFocus);
}

void TestTForm1::writeShowsNoticeThenStartsTool_data()
{
    QTest::addColumn<bool>("showProgress");
    QTest::addColumn<int>("dismissal");
    QTest::addColumn<QString>("notice");
    // With the progress window turned off, the notice gains a second line saying so.
    const QString hiddenNotice = powerCycleText + QStringLiteral("\nNo info is shown!");
    QTest::newRow("shown, OK") << true << int(ModalDriver::Dismissal::OkButton) << powerCycleText;
    // Closing the notice by the close button or by Escape counts like OK: the tool is started in
    // each of these rows.
    QTest::newRow("shown, close button") << true << int(ModalDriver::Dismissal::CloseButton) << powerCycleText;
    QTest::newRow("hidden, OK") << false << int(ModalDriver::Dismissal::OkButton) << hiddenNotice;
    QTest::newRow("hidden, Escape") << false << int(ModalDriver::Dismissal::EscapeKey) << hiddenNotice;
}

void TestTForm1::writeShowsNoticeThenStartsTool()
{
    QFETCH(bool, showProgress);
    QFETCH(int, dismissal);
    QFETCH(QString, notice);
    TForm1 form;
    form.C_show->setChecked(showProgress);
    form.StatusBar1->setPanelText(QStringLiteral("/home/u/My Firmware/app.bin"));
    form.ComboBox1->setEditText(QStringLiteral("/dev/ttyUSB0"));
    form.show();

    // Button1Click does not return until the notice is dismissed, so the driver that dismisses it
    // has to exist first.
    ModalDriver driver{ModalDriver::Dismissal(dismissal)};
    // Starts as true so that the test also fails if the notice never appears and the callback
    // below never runs.
    bool startedBeforeDismissal = true;
    driver.onShown = [&] { startedBeforeDismissal = m_tool->hasRun() || m_console->hasRun(); };
    form.Button1Click();

    QCOMPARE(driver.texts, QStringList{notice});
    QCOMPARE(driver.titles, QStringList{QStringLiteral("test_tform1")});
    QVERIFY(!startedBeforeDismissal);
    // Shown or hidden, the console runs the tool.
    const QStringList toolArguments{"-v", "-w", "/home/u/My Firmware/app.bin", "-i", "rts,-rts", "/dev/ttyUSB0"};
    // The console gets the tool's path first and the tool's own arguments after it. The next check
    // would catch the window starting the tool directly.
    QCOMPARE(m_console->waitForArguments(), QStringList{m_tool->path()} + toolArguments);
    QVERIFY(!m_tool->hasRun());
}

void TestTForm1::enterRightAfterStartRunsWrite()
{
    TForm1 form;
    form.C_show->setChecked(false);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ModalDriver driver;
    // The key goes to whatever has the focus at the start, with no click or Tab before it. The
    // call returns after the driver has dismissed the notice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(driver.texts.size(), 1);
    // With no file chosen the firmware argument is an empty string, still passed in its place. The
    // port text is split at its space, so the prompt "Select Comport" arrives as two arguments.
    QCOMPARE(m_console->waitForArguments(),
             (QStringList{m_tool->path(), "-v", "-w", "", "-i", "rts,-rts", "Select", "Comport"}));
}

void TestTForm1::twoPressesStartTwoTools()
{
    TForm1 form;
    form.C_show->setChecked(false);
    ModalDriver driver;
    form.Button1Click();
    form.Button1Click();
    QCOMPARE(driver.texts.size(), 2);
    // Processes start and record their run in their own time, so the count is awaited for up to
    // five seconds. A second press is neither swallowed nor merged with the first.
    QTRY_COMPARE_WITH_TIMEOUT(m_console->runCount(), 2, 5000);
}

void TestTForm1::missingToolIsSaidBeforeAnyPowerCycle()
{
    QTemporaryDir emptyPath;
    // Hides the folder of the fake tool that init put on PATH. The temporary folder is declared
    // first so that it outlives the guard naming it.
    const EnvironmentGuard path("PATH", emptyPath.path().toLocal8Bit());
    TForm1 form;
    LaunchCounter launches(form);
    ModalDriver driver;
    form.Button1Click();
    // Comparing the whole list shows that this is the one notice raised: the power cycle reminder
    // did not come before it.
    QCOMPARE(driver.texts, QStringList{QStringLiteral("stm32flash could not be started: it was not found on PATH, nor "
                                                      "in:\n%1\n\nInstall it with:\nsudo apt install stm32flash")
                                           .arg(QCoreApplication::applicationDirPath())});
    QCOMPARE(launches.count, 0);
}

// Started from a terminal in a cloned project, the working folder may hold a file of the tool's name,
// even with PATH naming that folder as "." or an empty entry: it is never run.
void TestTForm1::toolInTheWorkingFolderIsNotRun()
{
    // The working folder is the temporary one that init entered, so the planted file disappears
    // with it.
    QFile planted(QDir::current().filePath(QStringLiteral("stm32flash")));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("#!/bin/sh\n");
    planted.close();
    // Made executable so that its place is the one reason left for not running it.
    QVERIFY(planted.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QTemporaryDir emptyPath;
    // The value reads as ".", an empty entry, the empty folder, and another empty entry from the
    // trailing colon. By Unix convention an empty entry means the working folder, so three of the
    // four point at the planted file.
    const EnvironmentGuard path("PATH", ".::" + emptyPath.path().toLocal8Bit() + ':');
    TForm1 form;
    LaunchCounter launches(form);
    ModalDriver driver;
    form.Button1Click();
    QCOMPARE(driver.texts.size(), 1);
    QVERIFY2(driver.texts.at(0).startsWith(QStringLiteral("stm32flash could not be started: it was not found")),
             qPrintable(driver.texts.at(0)));
    QCOMPARE(launches.count, 0);
}

void TestTForm1::missingConsoleIsReported()
{
    // Takes away the link that init made. The tool itself stays on PATH, so the press gets past
    // the search for it.
    QFile::remove(consoleLinkPath());
    TForm1 form;
    ModalDriver driver;
    form.Button1Click();
    // The power cycle notice comes first and the failed start second, since the console is missed
    // when it is started.
    QCOMPARE(driver.texts.size(), 2);
    // With none beside the program, the console is looked for where an installed program keeps it.
    const QString installedConsole =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../libexec/quellart/quellart-console"));
    QVERIFY2(driver.texts.at(1).startsWith(installedConsole + QStringLiteral(" could not be started: ")),
             qPrintable(driver.texts.at(1)));
    QVERIFY(!m_tool->hasRun());
}

void TestTForm1::firmwareThatIsNoFileIsRefused_data()
{
    // The words fifo and folder, and the empty string, tell the test what to create. Other values
    // are taken as the target of a symbolic link.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why");
    QTest::newRow("empty file") << "" << "is empty";
    QTest::newRow("link to /dev/zero") << "/dev/zero" << "leads to a device, not to a file";
    QTest::newRow("FIFO") << "fifo" << "leads to a named pipe (FIFO), not to a file";
    QTest::newRow("folder") << "folder" << "leads to a folder, not to a file";
}

void TestTForm1::firmwareThatIsNoFileIsRefused()
{
    QFETCH(QString, target);
    QFETCH(QString, why);
    const QString firmware = QDir(m_startupDirectory->path()).filePath(QStringLiteral("x.bin"));
    if (target.isEmpty()) {
        // Opening for writing creates the file, and closing it at the end of this block leaves it
        // with no bytes.
        QFile empty(firmware);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (target == QLatin1String("fifo")) {
        // Opening a FIFO for reading waits until someone writes to it, so a window that simply
        // opened the path would hang here and not fail.
        QCOMPARE(mkfifo(QFile::encodeName(firmware).constData(), 0600), 0);
    } else if (target == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(firmware));
    } else {
        // Reading /dev/zero never reaches an end, so the refusal has to come from what the link
        // leads to and not from reading it through.
        QVERIFY(QFile::link(target, firmware));
    }
    TForm1 form;
    LaunchCounter launches(form);
    form.StatusBar1->setPanelText(firmware);
    ModalDriver driver;
    form.Button1Click();
    QCOMPARE(driver.texts.size(), 1);
    // The message has to name the chosen path and not the link's target, directly followed by the
    // reason.
    QVERIFY2(driver.texts.constFirst().contains(firmware + QLatin1Char(' ') + why), qPrintable(driver.texts.constFirst()));
    QCOMPARE(launches.count, 0);
}

void TestTForm1::droppedFile_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("refusal");
    // An empty refusal marks the row in which the file is chosen.
    QTest::newRow(".bin file: chosen") << QStringList{"app.bin"} << "";
    QTest::newRow(".hex file") << QStringList{"app.hex"} << "app.hex is not a .bin file.";
    QTest::newRow("two files") << QStringList{"app.bin", "boot.bin"} << "2 items were dropped.";
    QTest::newRow("folder") << QStringList{"images"} << "images is a folder.";
}

void TestTForm1::droppedFile()
{
    QFETCH(QStringList, names);
    QFETCH(QString, refusal);
    const QDir files(m_startupDirectory->path());
    QStringList paths;
    for (const QString &name : std::as_const(names)) {
        paths << files.filePath(name);
        // This one name stands for a folder, and the others become small files.
        if (name == QLatin1String("images")) {
            QVERIFY(files.mkdir(name));
            continue;
        }
        QVERIFY(makeFile(paths.constLast()));
    }
    // A choice made earlier, which a refused drop must leave as it was. The path needs no real
    // file, as nothing is written here.
    const QString earlier = QStringLiteral("/home/u/fw/earlier.bin");
    TForm1 form;
    form.StatusBar1->setPanelText(earlier);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.acceptDrops());
    ModalDriver driver;
    dropFiles(&form, paths);
    if (refusal.isEmpty()) {
        QCOMPARE(form.StatusBar1->panelText(), paths.constFirst());
        // A refused drop after it shows that the first one raised no notice of its own.
        dropFiles(&form, {files.filePath(QStringLiteral("other.hex"))});
        // The notice may open after the drop event has returned, so it is awaited and not read
        // straight away.
        QTRY_COMPARE(driver.texts.size(), 1);
        QVERIFY2(driver.texts.constFirst().contains(QStringLiteral("other.hex")), qPrintable(driver.texts.constFirst()));
        QCOMPARE(form.StatusBar1->panelText(), paths.constFirst());
        return;
    }
    QTRY_COMPARE(driver.texts.size(), 1);
    QVERIFY2(driver.texts.constFirst().contains(refusal), qPrintable(driver.texts.constFirst()));
    QCOMPARE(form.StatusBar1->panelText(), earlier);
}

// Wherever on the window a file is dropped, the window takes it as a firmware file: the port box's
// text field would otherwise paste the file's URL into the port.
void TestTForm1::dropOnAnyControlIsTheWindows_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    // The port box appears with both kinds of file, since its text field would handle a drop
    // itself if the window let it.
    QTest::newRow("port box, .bin") << "ComboBox1" << "good.bin" << "";
    QTest::newRow("port box, .hex") << "ComboBox1" << "good.hex" << "good.hex is not a .bin file.";
    QTest::newRow("Write button, .bin") << "Button1" << "good.bin" << "";
    QTest::newRow("status bar, .hex") << "StatusBar1" << "good.hex" << "good.hex is not a .bin file.";
}

void TestTForm1::dropOnAnyControlIsTheWindows()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    const QString path = QDir(m_startupDirectory->path()).filePath(name);
    QVERIFY(makeFile(path));
    // A recognisable port text, so that anything pasted into the field or replacing it shows up in
    // the comparison.
    const QString port = QStringLiteral("/dev/ttyQSIMH9");
    const QString earlier = QStringLiteral("/home/u/fw/earlier.bin");
    TForm1 form;
    form.ComboBox1->setEditText(port);
    form.StatusBar1->setPanelText(earlier);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *target = form.findChild<QWidget *>(control);
    QVERIFY(target);
    ModalDriver driver;

    // The control's centre is translated to window coordinates, and dragFiles then finds the
    // innermost widget there, which for the port box may be its text field.
    const DragAnswers answers
        = dragFiles(&form, target->mapTo(&form, target->rect().center()), {path}, Qt::CopyAction | Qt::MoveAction);

    QVERIFY(answers.dropped);
    QCOMPARE(form.ComboBox1->currentText(), port);
    QCOMPARE(form.ComboBox1->lineEdit()->text(), port);
    if (refusal.isEmpty()) {
        QCOMPARE(form.StatusBar1->panelText(), path);
        QVERIFY(answers.drop.accepted);
        return;
    }
    QTRY_COMPARE(driver.texts.size(), 1);
    QVERIFY2(driver.texts.constFirst().contains(refusal), qPrintable(driver.texts.constFirst()));
    QCOMPARE(form.StatusBar1->panelText(), earlier);
}

// A source told that its file was moved may delete it, so no answer is ever Move: the window takes
// a file as a copy, refuses a drag that offers no copy, and answers a refused file with Ignore.
void TestTForm1::dragIsTakenOnlyAsCopy_data()
{
    QTest::addColumn<Qt::DropActions>("actions");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("refusal");
    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers noKey = Qt::NoModifier;
    // Shift makes Qt propose Move when the source offers both actions, so this row passes only if
    // the window overrides the proposal.
    QTest::newRow("Shift proposes a move, .bin") << copyOrMove << shift << "app.bin" << true << true << "";
    // Dropped but not chosen: entering and moving are answered with Copy, and the file is turned
    // down at the drop itself.
    QTest::newRow("Shift proposes a move, .hex")
        << copyOrMove << shift << "app.hex" << true << false << "app.hex is not a .bin file.";
    // Without Copy on offer the drag is refused as it enters, so there is no drop and no notice
    // text to expect. The single action is wrapped in DropActions because a row's values must
    // match the column's type exactly.
    QTest::newRow("move only, .bin") << Qt::DropActions(Qt::MoveAction) << noKey << "app.bin" << false << false << "";
    QTest::newRow("link only, .bin") << Qt::DropActions(Qt::LinkAction) << noKey << "app.bin" << false << false << "";
}

void TestTForm1::dragIsTakenOnlyAsCopy()
{
    QFETCH(Qt::DropActions, actions);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, name);
    QFETCH(bool, dropped);
    QFETCH(bool, chosen);
    QFETCH(QString, refusal);
    const QString path = QDir(m_startupDirectory->path()).filePath(name);
    QVERIFY(makeFile(path));
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalDriver driver;
    // A spot of the window's own, away from its controls.
    const QPoint bare(2, 2);
    // Makes sure that the window itself gets the events, so that the answers are not those of a
    // control.
    QCOMPARE(form.childAt(bare), nullptr);

    const DragAnswers answers = dragFiles(&form, bare, {path}, actions, modifiers);

    QCOMPARE(answers.dropped, dropped);
    // Events that were not sent hold their defaults, not accepted and Ignore, and so satisfy both
    // checks.
    for (const DragAnswer &answer : {answers.enter, answers.move, answers.drop}) {
        QVERIFY(answer.action != Qt::MoveAction);
        QCOMPARE(answer.accepted, answer.action == Qt::CopyAction);
    }
    // For a drag without Copy the enter must say Ignore outright. Leaving the proposed Move or
    // Link in place would fail here.
    QCOMPARE(answers.enter.action, dropped ? Qt::CopyAction : Qt::IgnoreAction);
    QCOMPARE(answers.drop.action, chosen ? Qt::CopyAction : Qt::IgnoreAction);
    QCOMPARE(form.StatusBar1->panelText(), chosen ? path : QString());
    if (refusal.isEmpty())
        return;
    QTRY_COMPARE(driver.texts.size(), 1);
    QVERIFY2(driver.texts.constFirst().contains(refusal), qPrintable(driver.texts.constFirst()));
}

// Defines main with a QApplication and runs the private slots. The slots are found through the
// class's meta-object, so the functions defined below this line belong to the run as well.
QTEST_MAIN(TestTForm1)
void TestTForm1::barcodeStationAsksForTheFirstBoard_data()
{
    QTest::addColumn<QString>("keys");
    // The pause between keys is what tells a scanner from a person. Twice the burst gap is clearly
    // typing, and 0 is a scanner's burst.
    QTest::addColumn<int>("keyDelayMs");
    QTest::addColumn<bool>("pressOk");
    // Empty: nothing may start, and the question is cancelled.
    QTest::addColumn<QString>("launchedWith");
    // The beginning of the note expected in the question, checked in the rows where nothing is
    // launched.
    QTest::addColumn<QString>("note");

    const QString none;
    // A burst ending in Enter is accepted at once, while the same number typed slowly stays in the
    // question until OK is pressed.
    QTest::newRow("a scanner's burst") << "0000002A" << 0 << false << "0000002A" << none;
    QTest::newRow("typed by hand, Enter alone") << "0000002A" << 2 * int(ScanField::burstGapMs) << false << none
                                                << "Typed: 0000002A. Press OK to write this board.";
    // The launch carries the number as it was entered, in lower case and without padding to eight
    // digits.
    QTest::newRow("typed by hand, then OK") << "2b" << 2 * int(ScanField::burstGapMs) << true << "2b" << none;
    QTest::newRow("not of the format") << "12XZ" << 0 << false << none
                                       << "Refused: 12XZ is not a serial number of this station:";
    // The test records number 7 as written before the form is built, so this well-formed number is
    // refused for its history and not its format.
    QTest::newRow("already written here") << "00000007" << 0 << false << none << "Refused:";
    QTest::newRow("nothing scanned, then OK") << "" << 0 << true << none
                                              << "Scan the board's barcode first:";
    QTest::newRow("cancelled") << "" << 0 << false << none << none;
}

// On a station whose numbers come from a barcode, Write asks for the first board's before anything
// else; the value the relay gets is the one accepted here, never the user's variable of that name.
void TestTForm1::barcodeStationAsksForTheFirstBoard()
{
    QFETCH(QString, keys);
    QFETCH(int, keyDelayMs);
    QFETCH(bool, pressOk);
    QFETCH(QString, launchedWith);
    QFETCH(QString, note);
    StationFiles station;
    // The numbers run from 1 to 1000 and are read from the barcode as hexadecimal, so 0000002A is
    // 42 and within the range.
    QVERIFY(station.writeStation("station = bench-7\nserial-offset = 0x10\nserial-format = ascii-hex:8\n"
                                 "serial-first = 1\nserial-last = 1000\nserial-source = barcode\n"));
    QTemporaryDir state;
    // The guards are declared after the folders they name, so they are released before those
    // folders are deleted. The state folder is a temporary one, which keeps the test away from the
    // user's own records.
    const EnvironmentGuard stationFile(StationFiles::stationFileVariable, QFile::encodeName(station.stationFile()));
    const EnvironmentGuard stateHome("XDG_STATE_HOME", QFile::encodeName(state.path()));
    // A decoy in the environment: the launch has to carry the scanned number and not this one.
    const EnvironmentGuard users("QUELLART_SCANNED_SERIAL", "00000009");
    const station::StationRead read = station::readStation();
    QVERIFY(read.state == station::StationRead::State::Read && read.station.numbering);
    QVERIFY(QDir().mkpath(state.filePath(QStringLiteral("quellart"))));
    // The path is built from the same state folder and station name that the window works with, so
    // that it finds the number recorded here.
    serialnumber::SerialLedger ledger(serialnumber::SerialLedger::pathFor(
        state.filePath(QStringLiteral("quellart")).toStdString(), read.station.name));
    const serialnumber::SerialLedger::Take taken = ledger.take(*read.station.numbering, 7, "/dev/pts/9");
    QVERIFY2(taken.number, taken.problem.c_str());
    // Taking a number reserves it, and settling it with true records it as written. An empty
    // string means that no problem occurred.
    QVERIFY(ledger.settle(7, true).empty());
    const QString firmware = m_startupDirectory->filePath(QStringLiteral("app.bin"));
    // The 64 bytes reach past the serial number's offset of 0x10, which is 16.
    QVERIFY(writeFile(firmware, QByteArray(64, char(0xff))));

    TForm1 form;
    form.StatusBar1->setPanelText(firmware);
    form.C_show->setChecked(false);
    QList<QStringList> launches;
    // Keeps the environment of each launch and starts nothing, so the number handed on can be
    // inspected.
    form.setLauncher([&launches](const flashjob::LaunchRequest &request, QString *) {
        launches << request.environment;
        return true;
    });
    QString noteShown;
    bool stillAsking = false;
    // Queued before the press, this runs inside the event loop of the question that the press
    // opens. A check that fails in here returns from the lambda alone, and the test goes on after
    // Button1Click.
    QTimer::singleShot(0, &form, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failed check here must not leave the question open over the test.
        const auto closeAtEnd = qScopeGuard([dialog] {
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        QVERIFY(dialog && dialog->objectName() == QStringLiteral("scanDialog"));
        auto *value = dialog->findChild<QLineEdit *>(QStringLiteral("scanValue"));
        // A scanner types like a keyboard into whatever has the focus, so the field must have it
        // without a click.
        QCOMPARE(dialog->focusWidget(), value);
        QTest::keyClicks(value, keys, Qt::NoModifier, keyDelayMs);
        // The pause is needed before Enter too, or the last character and Enter would follow each
        // other as fast as a scanner sends them.
        if (keyDelayMs)
            QTest::qWait(keyDelayMs);
        QTest::keyClick(value, Qt::Key_Return);
        // Enter may already have closed the question. The dialog object still exists then, because
        // the call that opened it is waiting for this lambda to return.
        if (pressOk && dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("scanOk"))->click();
        noteShown = dialog->findChild<QLabel *>(QStringLiteral("scanNote"))->text();
        // Read before Cancel is pressed, which would hide the dialog and lose the difference
        // between accepted and still open.
        stillAsking = dialog->isVisible();
        // Without this, Button1Click would keep waiting in the question and the test would not
        // end.
        if (stillAsking)
            dialog->findChild<QPushButton *>(QStringLiteral("scanCancel"))->click();
    });
    ModalDriver driver;
    form.Button1Click();

    if (launchedWith.isEmpty()) {
        QVERIFY(stillAsking);
        // The beginning is enough, as a refusal goes on with its reason. For the cancelled row the
        // expected note is empty, so the text is not tested.
        QVERIFY2(noteShown.startsWith(note), qPrintable(noteShown));
        QCOMPARE(launches.size(), 0);
        // Cancelled: no reminder either.
        QCOMPARE(driver.texts.size(), 0);
        return;
    }
    QVERIFY(!stillAsking);
    // Once the number is accepted, the usual power cycle notice follows and the launch comes after
    // it.
    QCOMPARE(driver.texts.size(), 1);
    QCOMPARE(launches.size(), 1);
    QVERIFY2(launches.constFirst().contains(QStringLiteral("QUELLART_SCANNED_SERIAL=") + launchedWith),
             qPrintable(launches.constFirst().join(u' ')));
}

#include "test_tform1.moc"
