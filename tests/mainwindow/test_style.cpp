/*
 * Checks the application's look in three ways: colours read from the style sheet's text, palette
 * colours of polished widgets, and pixels of widgets rendered to images. The text and palette
 * checks both end in a contrast ratio, while the pixel checks compare sets of colours or whole
 * renderings. Style, palette and sheet belong to the application and are shared by the tests:
 * initTestCase sets them up on a dark palette, and consoleIsOneLookOnAnyDesktop sets the palette
 * again and leaves the light one in place for the tests after it.
 */
#include "consolewindow.h"
#include "designfont.h"
#include "portcombobox.h"
#include "statusbar.h"
#include "tform1.h"
#include "visualstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>

#include <functional>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString styleSheetPath = QStringLiteral(":/styles/metropolis-ui-blue.qss");

// Relative luminance as WCAG defines it: each sRGB channel, from 0 to 1, is made linear and then
// weighted. The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The lighter colour goes on top whichever argument it is, so the order of the arguments does not
// matter. Equal colours give 1, and black with white gives (1 + 0.05) / (0 + 0.05) = 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The style sheet's rules as selector -> property -> value, for the colours it sets.
QHash<QString, QHash<QString, QString>> styleRules()
{
    // A sheet that cannot be opened gives an empty map; sheetColour then returns invalid colours,
    // and the tests that use the rules fail on their validity checks.
    QFile file(styleSheetPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sheet = QString::fromUtf8(file.readAll());
    // Comments go first, since a comment before a rule would otherwise become part of its
    // selector, and braces or commas inside one would split in the wrong place. The match is
    // non-greedy, so it ends at the nearest closing mark and keeps the rules between two comments.
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QHash<QString, QHash<QString, QString>> rules;
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    for (const QRegularExpressionMatch &match : rule.globalMatch(sheet)) {
        // Each selector in a comma-separated list gets its own copy of the declarations. When a
        // selector occurs in several rules their properties are merged, and a later value replaces
        // an earlier one for the same property.
        for (const QString &selector : match.captured(1).split(QLatin1Char(','))) {
            for (const QString &declaration : match.captured(2).split(QLatin1Char(';'))) {
                // Only the first colon divides name from value, so a value may contain colons
                // itself. The blank piece after the last semicolon has no colon, gives -1 and is
                // skipped.
                const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
                if (colon > 0)
                    rules[selector.trimmed()][declaration.left(colon).trimmed()] = declaration.mid(colon + 1).trimmed();
            }
        }
    }
    return rules;
}

// "selector/property": the colour the sheet gives there; a border's colour is read from its shorthand.
QColor sheetColour(const QString &where)
{
    const QStringList parts = where.split(QLatin1Char('/'));
    static const QRegularExpression hex(QStringLiteral("#[0-9a-fA-F]{6}"));
    // An unknown selector or property gives an empty string here, which has no match and so ends
    // as an invalid colour. A border value such as "1px solid #336699" gives #336699. Only the
    // six-digit form is recognised: a colour written by name or with three digits also comes back
    // invalid.
    const QString value = styleRules().value(parts.value(0)).value(parts.value(1));
    const QRegularExpressionMatch match = hex.match(value);
    return match.hasMatch() ? QColor(match.captured()) : QColor();
}

// Light text on dark grounds. Setting a role without naming a colour group sets it for active,
// inactive and disabled widgets alike, so the result does not depend on which window has the
// focus.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2b);
    const QColor text(0xf0, 0xf0, 0xf0);
    for (const auto &[role, colour] : {std::pair{QPalette::Window, window}, {QPalette::WindowText, text},
                                       {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)}, {QPalette::Text, text},
                                       {QPalette::Button, QColor(0x35, 0x35, 0x35)}, {QPalette::ButtonText, text},
                                       {QPalette::Highlight, QColor(0x3d, 0x6e, 0x99)},
                                       {QPalette::HighlightedText, text}})
        dark.setColor(role, colour);
    return dark;
}

// The opposite desktop, dark text on light grounds. The console test takes its reference colours
// under this palette.
QPalette lightPalette()
{
    QPalette light;
    for (const auto &[role, colour] : {std::pair{QPalette::Window, QColor(0xef, 0xef, 0xef)}, {QPalette::WindowText, QColor(Qt::black)},
                                       {QPalette::Base, QColor(Qt::white)}, {QPalette::Text, QColor(Qt::black)},
                                       {QPalette::Button, QColor(0xef, 0xef, 0xef)}, {QPalette::ButtonText, QColor(Qt::black)}})
        light.setColor(role, colour);
    return light;
}

// Renders a widget at the given scale factor.
QImage render(QWidget *widget, int scale)
{
    QImage image(widget->size() * scale, QImage::Format_ARGB32);
    // With the ratio set, the widget paints in logical coordinates on a larger grid: a 300 by 20
    // widget at scale 2 fills an image of 600 by 40 pixels. coloursIn reads the ratio back from
    // the image to convert its rectangle.
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined contents, so places the widget leaves unpainted would otherwise
    // hold random colours.
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

QSet<QRgb> coloursIn(const QImage &image, const QRect &logicalRect)
{
    const qreal scale = image.devicePixelRatio();
    // Position and size are scaled separately because a QRect's right and bottom are the last
    // pixels inside it. A 13 by 13 rectangle at 2,3 becomes at scale 2 a 26 by 26 one at 4,6,
    // covering x from 4 to 29 and y from 6 to 31, hence the inclusive loops.
    const QRect rect(logicalRect.topLeft() * scale, logicalRect.size() * scale);
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        // Alpha is forced to opaque so that values compare equal to QColor::rgb(), which is opaque
        // as well. A pixel nobody painted then counts as black and shows up as an extra colour.
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    }
    return colours;
}

QString names(const QSet<QRgb> &colours)
{
    QStringList list;
    for (const QRgb rgb : colours)
        list << QColor(rgb).name();
    // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
    list.sort();
    return list.join(QLatin1Char(' '));
}

} // namespace

class TestStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyColourComesWithItsPartner();
    void sheetContrast_data();
    void sheetContrast();
    void darkDesktopPaletteStaysReadable_data();
    void darkDesktopPaletteStaysReadable();
    void consoleIsOneLookOnAnyDesktop_data();
    void consoleIsOneLookOnAnyDesktop();
    void checkedBoxShowsCrispTick_data();
    void checkedBoxShowsCrispTick();
    void dropDownButtonIsFlat();
    void progressTextStaysClearOfTheFill_data();
    void progressTextStaysClearOfTheFill();
};

void TestStyle::initTestCase()
{
    loadDesignFontFamily();
    // Fusion is named explicitly so that measurements do not depend on the style the desktop would
    // pick. The dark palette is in place before the sheet is applied, as it would be for a program
    // started on a dark desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    applyVisualStyle(*qApp, styleSheetPath);
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them measures an
    // unstyled application.
    QVERIFY(!qApp->styleSheet().isEmpty());
}

void TestStyle::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
}

void TestStyle::everyColourComesWithItsPartner()
{
    const auto rules = styleRules();
    // With no rules the loop below would pass without checking anything.
    QVERIFY(!rules.isEmpty());
    for (auto rule = rules.cbegin(); rule != rules.cend(); ++rule) {
        const auto &properties = rule.value();
        // Sub-controls carry no text of their own.
        if (!rule.key().contains(QStringLiteral("::"))) {
            // Both or neither: a rule that sets just one of the pair leaves the other to the
            // desktop's palette, which can put light text on a light ground. A rule that sets no
            // colours passes.
            QVERIFY2(properties.contains(QStringLiteral("background-color")) == properties.contains(QStringLiteral("color")),
                     qPrintable(rule.key()));
        }
        // The selection pair is checked for sub-controls too, outside the exception above.
        QVERIFY2(properties.contains(QStringLiteral("selection-background-color"))
                     == properties.contains(QStringLiteral("selection-color")),
                 qPrintable(rule.key()));
    }
}

void TestStyle::sheetContrast_data()
{
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("back");
    QTest::addColumn<double>("minimum");
    // WCAG's level AA minimums: 4.5 for text of normal size, 3 for outlines and marks that have to
    // be made out but not read.
    const double text = 4.5;
    const double mark = 3.0;
    QTest::newRow("button text") << "QPushButton/color" << "QPushButton/background-color" << text;
    QTest::newRow("button text, hovered") << "QPushButton:hover/color" << "QPushButton:hover/background-color" << text;
    QTest::newRow("button text, pressed") << "QPushButton:pressed/color" << "QPushButton:pressed/background-color" << text;
    QTest::newRow("button text, disabled") << "QPushButton:disabled/color" << "QPushButton:disabled/background-color" << text;
    QTest::newRow("button edge on window") << "QPushButton/border" << "QWidget#Form1/background-color" << mark;
    QTest::newRow("button focus on window") << "QPushButton:focus/border" << "QWidget#Form1/background-color" << mark;
    QTest::newRow("button focus on its face") << "QPushButton:focus/border" << "QPushButton/background-color" << mark;
    QTest::newRow("button focus on its hovered face") << "QPushButton:focus/border" << "QPushButton:hover/background-color" << mark;
    QTest::newRow("button focus on its pressed face") << "QPushButton:focus/border" << "QPushButton:pressed/background-color" << mark;
    QTest::newRow("port text") << "QComboBox/color" << "QComboBox/background-color" << text;
    QTest::newRow("port selected text") << "QComboBox/selection-color" << "QComboBox/selection-background-color" << text;
    QTest::newRow("port box edge on window") << "QComboBox/border" << "QWidget#Form1/background-color" << mark;
    QTest::newRow("port box edge on its field") << "QComboBox/border" << "QComboBox/background-color" << mark;
    QTest::newRow("port box focus on window") << "QComboBox:focus/border" << "QWidget#Form1/background-color" << mark;
    QTest::newRow("port box focus on its field") << "QComboBox:focus/border" << "QComboBox/background-color" << mark;
    QTest::newRow("port list") << "QComboBox QAbstractItemView/color" << "QComboBox QAbstractItemView/background-color" << text;
    QTest::newRow("port list selection") << "QComboBox QAbstractItemView/selection-color"
                                         << "QComboBox QAbstractItemView/selection-background-color" << text;
    QTest::newRow("check box text") << "QCheckBox/color" << "QCheckBox/background-color" << text;
    QTest::newRow("check box focus") << "QCheckBox:focus/border" << "QCheckBox/background-color" << mark;
    QTest::newRow("check box edge on window") << "QCheckBox::indicator/border" << "QWidget#Form1/background-color" << mark;
    // The tick is represented by the button's text colour; its actual pixels are examined in
    // checkedBoxShowsCrispTick.
    QTest::newRow("tick on checked box") << "QPushButton/color" << "QCheckBox::indicator:checked/background-color" << mark;
    QTest::newRow("link") << "QLabel#Label1/color" << "QLabel#Label1/background-color" << text;
    QTest::newRow("status bar") << "QStatusBar QLabel/color" << "QStatusBar QLabel/background-color" << text;
    QTest::newRow("notice") << "QMessageBox QLabel/color" << "QMessageBox QLabel/background-color" << text;
    QTest::newRow("percentage") << "QProgressBar/color" << "QProgressBar/background-color" << text;
    // Held to the minimum for text even though progressTextStaysClearOfTheFill expects the two not
    // to meet.
    QTest::newRow("percentage over the fill") << "QProgressBar/color" << "QProgressBar::chunk/background-color" << text;
    QTest::newRow("fill against the rest") << "QProgressBar::chunk/background-color" << "QProgressBar/background-color" << mark;
    QTest::newRow("progress edge on window") << "QProgressBar/border" << "QWidget#Form1/background-color" << mark;
}

void TestStyle::sheetContrast()
{
    QFETCH(QString, front);
    QFETCH(QString, back);
    QFETCH(double, minimum);
    const QColor frontColour = sheetColour(front);
    const QColor backColour = sheetColour(back);
    // Validity comes before the ratio because an invalid QColor reads as black: a misspelt
    // selector could otherwise reach a good ratio against a light colour and pass.
    QVERIFY2(frontColour.isValid(), qPrintable(front));
    QVERIFY2(backColour.isValid(), qPrintable(back));
    const double ratio = contrast(frontColour, backColour);
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(frontColour.name(), backColour.name()).arg(ratio, 0, 'f', 2)));
}

// Each row finds a piece of text in the styled window or a notice, with the palette roles it is
// painted with; the desktop's palette is dark.
void TestStyle::darkDesktopPaletteStaysReadable_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("textRole");
    QTest::addColumn<QString>("paintedBy");
    QTest::addColumn<int>("backgroundRole");
    // The roles travel as plain ints to fit the int columns, and the test casts them back to
    // QPalette::ColorRole.
    const int text = QPalette::Text;
    const int base = QPalette::Base;
    const int windowText = QPalette::WindowText;
    const int window = QPalette::Window;
    QTest::newRow("notice text") << "qt_msgbox_label" << windowText << "notice" << window;
    QTest::newRow("port list") << "portList" << text << "portList" << base;
    QTest::newRow("port list selection") << "portList" << int(QPalette::HighlightedText) << "portList"
                                         << int(QPalette::Highlight);
    QTest::newRow("port text") << "portText" << text << "portText" << base;
    QTest::newRow("Write STM") << "Button1" << int(QPalette::ButtonText) << "Button1" << int(QPalette::Button);
    QTest::newRow("check box") << "C_show" << windowText << "C_show" << window;
    // In the rows named "on the window" and for the status bar, text and background come from
    // different widgets: the text is judged against the colour of the widget behind it.
    QTest::newRow("check box on the window") << "C_show" << windowText << "Form1" << window;
    QTest::newRow("link on the window") << "Label1" << windowText << "Form1" << window;
    QTest::newRow("status bar") << "panel0" << windowText << "StatusBar1" << window;
}

void TestStyle::darkDesktopPaletteStaysReadable()
{
    QFETCH(QString, widget);
    QFETCH(int, textRole);
    QFETCH(QString, paintedBy);
    QFETCH(int, backgroundRole);
    TForm1 form;
    form.ComboBox1->addItem(QStringLiteral("/dev/ttyUSB0"));
    // The list and the edit field get names here so that find can reach them by the names used in
    // the rows.
    form.ComboBox1->view()->setObjectName(QStringLiteral("portList"));
    form.ComboBox1->lineEdit()->setObjectName(QStringLiteral("portText"));
    QMessageBox notice(QMessageBox::NoIcon, QStringLiteral("quellart"), QStringLiteral("Open file was cancelled"),
                       QMessageBox::Ok, &form);
    notice.setObjectName(QStringLiteral("notice"));
    form.show();
    // Shown rather than run with exec, which would block here until someone closed the notice.
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    const auto find = [&](const QString &name) -> QWidget * {
        for (QWidget *root : QList<QWidget *>{&form, &notice, form.ComboBox1->view()}) {
            // Each root is compared by name first, since findChild searches only below the object
            // it is called on and would miss "Form1" or "notice".
            if (root->objectName() == name)
                return root;
            if (auto *child = root->findChild<QWidget *>(name))
                return child;
        }
        return nullptr;
    };
    QWidget *textWidget = find(widget);
    QWidget *backgroundWidget = find(paintedBy);
    QVERIFY2(textWidget && backgroundWidget, qPrintable(widget + QLatin1Char('/') + paintedBy));
    // The sheet's colours enter a widget's palette when the widget is polished, which normally
    // happens on its first show. The port list has not been opened, so without this call it could
    // still report the desktop's colours.
    textWidget->ensurePolished();
    backgroundWidget->ensurePolished();
    const QColor text = textWidget->palette().color(QPalette::ColorRole(textRole));
    const QColor background = backgroundWidget->palette().color(QPalette::ColorRole(backgroundRole));
    const double ratio = contrast(text, background);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text.name(), background.name()).arg(ratio, 0, 'f', 2)));
}

// Each row finds a piece of the console's text, with the palette roles it is painted with, under a
// desktop palette: whatever that is, the console wears the style's light look throughout, as the
// main window does, readable everywhere.
void TestStyle::consoleIsOneLookOnAnyDesktop_data()
{
    QTest::addColumn<bool>("darkDesktop");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("textRole");
    QTest::addColumn<QString>("paintedBy");
    QTest::addColumn<int>("backgroundRole");
    const int text = QPalette::Text;
    const int base = QPalette::Base;
    const int windowText = QPalette::WindowText;
    const int window = QPalette::Window;
    const int button = QPalette::Button;
    const int buttonText = QPalette::ButtonText;
    // Each entry holds the row's label, the object name of the widget with the text, the text's
    // role, the object name of the widget that paints behind it, and that background's role.
    // "console" is the name the test gives the window itself.
    const QList<std::tuple<const char *, const char *, int, const char *, int>> parts{
        {"command line", "commandLine", text, "commandLine", base},
        {"output", "output", text, "output", base},
        {"rate on the window", "rateLine", windowText, "console", window},
        {"history", "history", text, "history", base},
        {"automatic write's status on the window", "automaticStatus", windowText, "console", window},
        {"totals on the window", "totals", windowText, "console", window},
        {"record path on the window", "recordPath", windowText, "console", window},
        {"percentage", "progress", text, "progress", base},
        {"verdict heading", "verdictHeading", windowText, "verdictHeading", window},
        {"verdict", "verdict", windowText, "verdict", window},
        {"verdict on its panel", "verdict", windowText, "verdictPanel", window},
        {"hint command", "hintCommand", text, "hintCommand", base},
        {"Close", "closeButton", buttonText, "closeButton", button},
    };
    // The 13 parts under two desktops make 26 rows, such as "output, dark desktop". In the light
    // rows both sides of the comparison come from the same palette, so there the contrast check
    // does the real work.
    for (const bool dark : {false, true}) {
        for (const auto &[name, widget, textRole, paintedBy, backgroundRole] : parts) {
            QTest::addRow("%s, %s desktop", name, dark ? "dark" : "light")
                << dark << QString::fromLatin1(widget) << textRole << QString::fromLatin1(paintedBy) << backgroundRole;
        }
    }
}

void TestStyle::consoleIsOneLookOnAnyDesktop()
{
    QFETCH(bool, darkDesktop);
    QFETCH(QString, widget);
    QFETCH(int, textRole);
    QFETCH(QString, paintedBy);
    QFETCH(int, backgroundRole);
    // The colours of the piece as the console shows it when the program starts on that desktop.
    const auto shown = [&](const QPalette &desktop) -> std::pair<QColor, QColor> {
        // The palette changes first and the style is applied afterwards, in the same order as
        // initTestCase, and before the console exists, so the window is built under the finished
        // look.
        QApplication::setPalette(desktop);
        applyVisualStyle(*qApp, styleSheetPath);
        int sockets[2];
        // The console gets one end of the pair and the test keeps the other open until the widgets
        // have been looked up. On failure the lambda returns invalid colours, which the check
        // after it reports; QVERIFY cannot be used here because it returns without a value.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
            return {};
        ConsoleWindow console(QStringLiteral("stm32flash"), {QStringLiteral("/dev/ttyUSB0")}, sockets[0]);
        console.setObjectName(QStringLiteral("console"));
        console.show();
        const auto find = [&console](const QString &name) -> QWidget * {
            return console.objectName() == name ? &console : console.findChild<QWidget *>(name);
        };
        QWidget *textWidget = find(widget);
        QWidget *backgroundWidget = find(paintedBy);
        ::close(sockets[1]);
        if (!textWidget || !backgroundWidget)
            return {};
        textWidget->ensurePolished();
        backgroundWidget->ensurePolished();
        // The colours are returned by value, as the console and its widgets are destroyed when the
        // lambda ends.
        return {textWidget->palette().color(QPalette::ColorRole(textRole)),
                backgroundWidget->palette().color(QPalette::ColorRole(backgroundRole))};
    };
    const auto [text, background] = shown(darkDesktop ? darkPalette() : lightPalette());
    // The reference comes from a second console built under the light palette, so the test holds
    // no colour values of its own and follows a change to the sheet.
    const auto [lightText, lightBackground] = shown(lightPalette());
    QVERIFY2(text.isValid() && background.isValid(), qPrintable(widget + QLatin1Char('/') + paintedBy));
    // Names are compared rather than colours so that a failure prints readable values in the form
    // #rrggbb.
    QCOMPARE(text.name(), lightText.name());
    QCOMPARE(background.name(), lightBackground.name());
    const double ratio = contrast(text, background);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text.name(), background.name()).arg(ratio, 0, 'f', 2)));
}

// The checked indicator holds the box's blue and the tick's white, nothing blended between them, at
// the scale factor the test runs at (QT_SCALE_FACTOR).
void TestStyle::checkedBoxShowsCrispTick_data()
{
    QTest::addColumn<bool>("inConsole");
    QTest::newRow("main window's progress box") << false;
    QTest::newRow("console's automatic write box") << true;
}

void TestStyle::checkedBoxShowsCrispTick()
{
    QFETCH(bool, inConsole);
    const int scale = qRound(qApp->devicePixelRatio());
    int sockets[2] = {-1, -1};
    // Runs on each way out, including the early return of a failed check; -1 marks an end that was
    // never opened. It is declared before the window, so it runs after the window is destroyed,
    // and the console does not see its peer close while it is still alive.
    const auto closeRelaysEnd = qScopeGuard([&] {
        if (sockets[1] >= 0)
            ::close(sockets[1]);
    });
    // One owner for either kind of window. The box pointer is taken before the move, which passes
    // on ownership without moving the object, so the pointer stays valid.
    std::unique_ptr<QWidget> window;
    QCheckBox *box = nullptr;
    if (inConsole) {
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
        auto console = std::make_unique<ConsoleWindow>(QStringLiteral("stm32flash"), QStringList{QStringLiteral("/dev/ttyUSB0")}, sockets[0]);
        box = console->findChild<QCheckBox *>(QStringLiteral("automaticWrite"));
        window = std::move(console);
    } else {
        auto form = std::make_unique<TForm1>();
        box = form->C_show;
        window = std::move(form);
    }
    QVERIFY(box);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    box->setChecked(true);
    QStyleOptionButton option;
    option.initFrom(box);
    // The style is asked where the indicator lies, in the box's own logical coordinates, so the
    // label's text stays out of the colours collected.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage image = render(box, scale);
    const QSet<QRgb> colours = coloursIn(image, indicator);
    // The sets must be equal, not just overlap: a smoothed edge would add a blended colour, and a
    // missing tick would leave out the white.
    const QSet<QRgb> crisp{QColor(0x1e, 0x6f, 0xc0).rgb(), QColor(Qt::white).rgb()};
    QVERIFY2(colours == crisp, qPrintable(names(colours)));
    // The tick is a stroke, not a dot: at least a tenth of the box, at any scale.
    const qreal scaleFactor = image.devicePixelRatio();
    int white = 0;
    // The loops cover the indicator's physical pixels; the + 1 is needed because bottom and right
    // lie inside the rectangle. At scale 2 an indicator reaching from 0 to 12 is read from 0 to
    // 25.
    for (int y = int(indicator.top() * scaleFactor); y < int((indicator.bottom() + 1) * scaleFactor); ++y) {
        for (int x = int(indicator.left() * scaleFactor); x < int((indicator.right() + 1) * scaleFactor); ++x)
            white += (image.pixel(x, y) | 0xff000000u) == QColor(Qt::white).rgb();
    }
    // Multiplying by 10 keeps the tenth in whole numbers. A 13 by 13 indicator at scale 2 has 676
    // pixels, so 68 white ones pass (680) and 67 do not (670).
    QVERIFY2(white * 10 >= indicator.width() * indicator.height() * scale * scale, qPrintable(QString::number(white)));
}

// The drop-down button is the field's white with a dark arrow: no bevel, no shading, no separator.
void TestStyle::dropDownButtonIsFlat()
{
    const int scale = qRound(qApp->devicePixelRatio());
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QComboBox *box = form.ComboBox1;
    QStyleOptionComboBox option;
    // initFrom fills in only what widgets have in common, such as rectangle, state and palette.
    // The editable flag and the sub-controls must be set by hand for the style to lay out the box
    // as the window shows it.
    option.initFrom(box);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect button = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    // An empty rectangle would mean that there is no button area to examine.
    QVERIFY(!button.isEmpty());
    const QSet<QRgb> colours = coloursIn(render(box, scale), button);
    // Exactly these two colours may occur: a gradient, bevel or smoothed arrow edge would add
    // others, and a missing arrow would leave only the white.
    const QSet<QRgb> flat{QColor(Qt::white).rgb(), QColor(0x1b, 0x1b, 0x1b).rgb()};
    QVERIFY2(colours == flat, qPrintable(names(colours)));
}

void TestStyle::progressTextStaysClearOfTheFill_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    // The rows cover the shortest fill, one that ends in the middle, and the longest ones. The
    // narrow bar leaves the text the least room beside a full fill.
    QTest::newRow("1%") << 1 << 300;
    QTest::newRow("50%") << 50 << 300;
    QTest::newRow("99%") << 99 << 300;
    QTest::newRow("100%") << 100 << 300;
    QTest::newRow("100%, narrow") << 100 << 120;
}

// The percentage's pixels never sit on the fill, so it never changes colour halfway.
void TestStyle::progressTextStaysClearOfTheFill()
{
    QFETCH(int, value);
    QFETCH(int, width);
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.resize(width, 20);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Three renderings follow, each differing from the one before in one respect: an empty bar,
    // the fill added, the text added. The text stays hidden for the first two, because it changes
    // with the value and would be mistaken for fill.
    bar.setTextVisible(false);
    bar.setValue(0);
    const QImage empty = render(&bar, 1);
    bar.setValue(value);
    const QImage filled = render(&bar, 1);
    bar.setTextVisible(true);
    const QImage withText = render(&bar, 1);
    int fillPixels = 0;
    int textPixels = 0;
    for (int y = 0; y < filled.height(); ++y) {
        for (int x = 0; x < filled.width(); ++x) {
            // A pixel belongs to the fill if adding the fill changed it, and to the text if adding
            // the text changed it. This needs no knowledge of the colours, and it also catches the
            // smoothed edges of the digits.
            const bool fill = empty.pixel(x, y) != filled.pixel(x, y);
            const bool text = filled.pixel(x, y) != withText.pixel(x, y);
            fillPixels += fill;
            textPixels += text;
            // A pixel changed by both steps is text drawn over the fill; the first one found ends
            // the test and is named by its position.
            QVERIFY2(!(fill && text), qPrintable(QStringLiteral("text on the fill at %1,%2").arg(x).arg(y)));
        }
    }
    // Without these two checks a bar that drew no fill or no text would pass, as nothing could
    // then overlap.
    QVERIFY(fillPixels > 0);
    QVERIFY(textPixels > 0);
}

QTEST_MAIN(TestStyle)
#include "test_style.moc"
