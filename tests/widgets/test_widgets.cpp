/*
 * Checks widgets, notices and style sheets by showing real widgets and comparing what they hold,
 * emit or paint. Tests of notices and style loading create a ModalDriver first, then compare the
 * texts it has collected. The application's style sheet is shared by all the tests, so those that
 * set it clear it at their end, and those that need an unstyled application clear it before they
 * start.
 */
#include "elidinglabel.h"
#include "linklabel.h"
#include "modaldriver.h"
#include "notice.h"
#include "portcombobox.h"
#include "statusbar.h"
#include "tickcheckbox.h"
#include "visualstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in declaration order, and calls a slot ending in _data first to
    // supply the rows for its namesake.
    void statusPanelKeepsWholeTextAndShowsWhatFits_data();
    void statusPanelKeepsWholeTextAndShowsWhatFits();
    void linkLabelReportsLeftClicksOnly();
    void noticeShowsLoneCarriageReturnAsLineBreak_data();
    void noticeShowsLoneCarriageReturnAsLineBreak();
    void styleThatCannotBeLoadedIsReportedAndSkipped();
    void styleIsApplied();
    void marksAreLeftToTheDesktopStyle();
    void portListRowsStandApart();
};

void TestWidgets::statusPanelKeepsWholeTextAndShowsWhatFits_data()
{
    // Column names and types must match the QFETCH calls in the test, which runs once per row.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("elided");
    QTest::newRow("narrow") << 120 << true;
    QTest::newRow("wide") << 2000 << false;
}

void TestWidgets::statusPanelKeepsWholeTextAndShowsWhatFits()
{
    QFETCH(int, width);
    QFETCH(bool, elided);
    const QString path = QStringLiteral("/home/user/projects/board-rev-c/firmware/build/release/app.bin");
    StatusBar bar;
    bar.resize(width, 19);
    bar.setPanelText(path);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *panel = bar.findChild<ElidingLabel *>(QStringLiteral("panel0"));
    QVERIFY(panel);
    QCOMPARE(bar.panelText(), path);
    QCOMPARE(panel->toolTip(), path);
    // Polls, because the shown text may settle only after later layout events. At 120 px the text
    // must differ from the path; at 2000 px it must equal it.
    QTRY_COMPARE(panel->text() != path, elided);
    if (elided) {
        QVERIFY(panel->text().startsWith(QStringLiteral("/home")));
        QVERIFY(panel->text().endsWith(QStringLiteral(".bin")));
        // U+2026 is the ellipsis; with both ends of the path kept, the cut has to lie between
        // them.
        QVERIFY(panel->text().contains(QChar(0x2026)));
    }
}

void TestWidgets::linkLabelReportsLeftClicksOnly()
{
    LinkLabel label;
    label.setText(QStringLiteral("www.maraveth.example"));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy clicks(&label, &LinkLabel::clicked);
    QTest::mouseClick(&label, Qt::RightButton);
    // The right click goes first, so a wrongly reported one shows up as 1 here instead of hiding
    // in the later count.
    QCOMPARE(clicks.size(), 0);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
}

void TestWidgets::noticeShowsLoneCarriageReturnAsLineBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("carriage return") << "one\rtwo" << "one\ntwo";
    // The pair must become one line break; replacing each character separately would give
    // "one\n\ntwo".
    QTest::newRow("CR LF") << "one\r\ntwo" << "one\ntwo";
    QTest::newRow("single line") << "Open file was cancelled" << "Open file was cancelled";
}

void TestWidgets::noticeShowsLoneCarriageReturnAsLineBreak()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ModalDriver driver;
    showNotice(nullptr, text);
    QCOMPARE(driver.texts, QStringList{shown});
}

void TestWidgets::styleThatCannotBeLoadedIsReportedAndSkipped()
{
    // Starting from an empty sheet lets the last check show that the failed load set nothing.
    qApp->setStyleSheet(QString());
    ModalDriver driver;
    applyVisualStyle(*qApp, QStringLiteral(":/styles/no-such-style.qss"));
    QCOMPARE(driver.texts.size(), 1);
    QVERIFY(driver.texts.at(0).contains(QStringLiteral("no-such-style.qss")));
    QCOMPARE(qApp->styleSheet(), QString());
}

void TestWidgets::styleIsApplied()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("style.qss"));
    QFile sheet(path);
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("QPushButton { color: #123456; }\n");
    // Closing flushes the buffered text to disk, so that the sheet can be read back through its
    // path.
    sheet.close();
    ModalDriver driver;
    applyVisualStyle(*qApp, path);
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QPushButton { color: #123456; }\n"));
    QCOMPARE(driver.texts, QStringList());
    qApp->setStyleSheet(QString());
}

// Without the style sheet, the tick and the arrow are the desktop style's own, not ours over them.
void TestWidgets::marksAreLeftToTheDesktopStyle()
{
    qApp->setStyleSheet(QString());
    // Gives both widgets the same size, waits until they are exposed, then compares their rendered
    // images pixel by pixel.
    const auto looksAlike = [](QWidget &ours, QWidget &plain) {
        for (QWidget *widget : {&ours, &plain}) {
            widget->resize(120, 24);
            widget->show();
        }
        return QTest::qWaitForWindowExposed(&ours) && QTest::qWaitForWindowExposed(&plain)
            && ours.grab().toImage() == plain.grab().toImage();
    };
    const QString text = QStringLiteral("Show");
    TickCheckBox tickBox(text);
    QCheckBox plainBox(text);
    // Both boxes are ticked, otherwise no tick would be painted and the comparison would miss it.
    tickBox.setChecked(true);
    plainBox.setChecked(true);
    QVERIFY(looksAlike(tickBox, plainBox));
    PortComboBox portBox;
    QComboBox plainCombo;
    // A plain combo box is not editable by default and would be drawn differently from the port
    // box.
    plainCombo.setEditable(true);
    QVERIFY(looksAlike(portBox, plainCombo));
}

// Each port's line in the list has room above and below its text, in the application's style: the
// lines of two ports never touch.
void TestWidgets::portListRowsStandApart()
{
    applyVisualStyle(*qApp, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    PortComboBox portBox;
    portBox.addPort(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0 \u2014 CP2102 USB to UART at USB 1-1.2"),
                    QString());
    portBox.addPort(QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/ttyUSB1 \u2014 FT232R USB UART at USB 1-1.3"),
                    QString());
    portBox.resize(200, 24);
    portBox.show();
    QVERIFY(QTest::qWaitForWindowExposed(&portBox));
    portBox.showPopup();
    QAbstractItemView *list = portBox.view();
    // Row rectangles are measured only once the popup's list is visible.
    QTRY_VERIFY(list->isVisible());
    const int lineSpacing = list->fontMetrics().lineSpacing();
    for (int row = 0; row < 2; ++row) {
        const int height = list->visualRect(portBox.model()->index(row, 0)).height();
        // A row needs at least one and a half lines, in whole pixels: a spacing of 17 requires 17
        // + 8 = 25.
        QVERIFY2(height >= lineSpacing + lineSpacing / 2,
                 qPrintable(QStringLiteral("row %1: %2 px for a line of %3 px").arg(row).arg(height).arg(lineSpacing)));
    }
    portBox.hidePopup();
    qApp->setStyleSheet(QString());
}

// Creates the QApplication that the widgets and qApp rely on.
QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
