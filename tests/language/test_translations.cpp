/*
 * Checks that the program's translations are complete, well formed and short enough for the main
 * window, and that a locale brings up the right ones. At the start lupdate extracts the texts from
 * the sources once, and these are the yardstick for each language's .ts and .qm files. Other tests
 * install the built translations for a locale, build a window or a counted note afterwards, and
 * compare what it shows. Installed translators and the style sheet belong to the application
 * object, so cleanup removes them after each row. Tests that need a font or Qt's own translations
 * are skipped where those are not installed.
 */
#include "consoletext.h"
#include "designfont.h"
#include "portcombobox.h"
#include "requirements.h"
#include "tform1.h"
#include "translations.h"
#include "visualstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// One message element of a .ts file. numerus marks a text that depends on a count; finished is
// true when the translation carries no type attribute, such as unfinished or vanished.
struct Message
{
    QString context;
    QString source;
    bool numerus = false;
    bool finished = false;
    QStringList translations; // one, or one per plural form
};

using Key = std::pair<QString, QString>;

// A .ts file's messages by context and source text.
std::map<Key, Message> readTs(const QString &path)
{
    // A file that cannot be opened gives an empty map. Messages with the same context and source
    // share a key, so the later one replaces the earlier.
    std::map<Key, Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    // readNextStartElement returns false at each closing tag as well as at the end, so atEnd
    // decides when to stop. A message is stored at its closing tag, once its source and
    // translations have been collected.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isEndElement()) {
            if (xml.name() == u"message")
                messages[{message.context, message.source}] = message;
            xml.readNext();
            continue;
        }
        if (!xml.isStartElement()) {
            xml.readNext();
            continue;
        }
        // A context's name comes before its messages, so the last name read holds for each message
        // that follows.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            message = Message{context, {}, xml.attributes().value(QStringLiteral("numerus")) == u"yes", false, {}};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            message.finished = type.isEmpty();
            // The translation of a counted text holds numerusform elements, and readElementText
            // treats child elements as an error. The forms are therefore collected one by one
            // below.
            if (!message.numerus)
                message.translations << xml.readElementText();
        } else if (xml.name() == u"numerusform") {
            message.translations << xml.readElementText();
        }
    }
    return messages;
}

QString tsPath(const QString &language)
{
    return QStringLiteral(QUELLART_SOURCE_DIR "/translations/quellart_%1.ts").arg(language);
}

// What lupdate finds in the sources now: every text the windows show.
std::map<Key, Message> textsInTheSources(const QString &folder)
{
    // In a folder that starts out empty, lupdate has no older file to merge with, so the result
    // holds just what the sources contain now.
    const QString ts = folder + QStringLiteral("/sources.ts");
    QProcess lupdate;
    lupdate.start(QStringLiteral(QUELLART_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(QUELLART_SOURCE_DIR "/src"), QStringLiteral("-ts"), ts});
    // Waits up to a minute. A program that fails to start, runs too long or exits with an error
    // gives an empty map, which initTestCase rejects.
    if (!lupdate.waitForFinished(60000) || lupdate.exitCode() != 0)
        return {};
    return readTs(ts);
}

// The number of forms a counted text needs in its .ts file. Russian has separate ones for 1, 2 and
// 5; Chinese uses one for all counts; the other languages tested have singular and plural.
int pluralForms(const QString &language)
{
    if (language == u"ru")
        return 3;
    if (language == u"zh_CN")
        return 1;
    return 2;
}

// The placeholders %1 to %99 a text holds, and %n.
QStringList placeholders(const QString &text)
{
    // Sorting and removing duplicates leaves the set of placeholders, so a translation may reorder
    // or repeat them: "%2 of %1" and "%1, %1: %2" both give %1 and %2.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d\\d?|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found << match.captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// An ampersand marks the next letter as the control's accelerator; a doubled one is an ampersand.
int accelerators(QString text)
{
    // Doubled ampersands go first, or each would count as two accelerators: "Save && &Close"
    // leaves one.
    text.remove(QStringLiteral("&&"));
    return int(text.count(u'&'));
}

// Looks for the compiled file in the folder of the Qt installation in use, for instance
// qtbase_de.qm.
bool hasQtTranslation(const QString &language)
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_%1.qm").arg(language));
}

bool hasFontFor(QFontDatabase::WritingSystem script)
{
    return !QFontDatabase::families(script).isEmpty();
}

// What a user of each locale reads on the main window and on a button of Qt's own dialogs.
struct Expected
{
    const char *locale;
    const char *qtLanguage; // whose Qt translation the button needs; none for English
    const char *writeCaption;
    const char *portPrompt;
    const char *cancel;
};

// One test addresses these rows by index, another searches them by locale. The locale must
// therefore be written as QLocale::name() gives it, such as de_DE.
const Expected expectedTexts[] = {
    {"C", nullptr, "Write STM", "Select Comport", "Cancel"},
    {"en_US", nullptr, "Write STM", "Select Comport", "Cancel"},
    {"de_DE", "de", "Schreiben", "Port wählen", "Abbrechen"},
    {"fr_FR", "fr", "Écrire STM", "Choisir le port", "Annuler"},
    {"es_ES", "es", "Escribir", "Elegir puerto", "Cancelar"},
    {"ru_RU", "ru", "Записать", "Выберите порт", "Отмена"},
    {"zh_CN", "zh_CN", "写入 STM", "选择串口", "取消"},
};

// Callers install the translators first, so that the window and the message box look up their
// texts in the right language while they are being built. The skip returns from this function
// only, so it has to stay the caller's last step.
void compareWithWindow(const Expected &expected)
{
    if (expected.qtLanguage && !hasQtTranslation(QString::fromLatin1(expected.qtLanguage)))
        QSKIP("Qt's own translations are not installed (Debian: qt6-translations-l10n)");
    TForm1 form;
    QCOMPARE(form.Button1->text(), QString::fromUtf8(expected.writeCaption));
    QCOMPARE(form.ComboBox1->currentText(), QString::fromUtf8(expected.portPrompt));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(expected.cancel));
}

// Each name completes the file names quellart_%1.ts and quellart_%1.qm and also serves as a
// locale, so it must be valid as both.
const QStringList languages{QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("ru"),
                            QStringLiteral("zh_CN")};

} // namespace

// QtTest calls initTestCase once before the tests and cleanup after each row of each test.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void placeholdersAndAcceleratorsAreKept_data();
    void placeholdersAndAcceleratorsAreKept();
    void captionsFitTheMainWindow_data();
    void captionsFitTheMainWindow();
    void windowSpeaksTheLocalesLanguage_data();
    void windowSpeaksTheLocalesLanguage();
    void countedTextsTakeTheLanguagesPluralForms_data();
    void countedTextsTakeTheLanguagesPluralForms();
    void systemLocaleChoosesTheLanguage();
    void englishTakesOnlyItsPluralForms_data();
    void englishTakesOnlyItsPluralForms();

private:
    // Filled once by initTestCase, since running lupdate is slow, and only read afterwards.
    std::map<Key, Message> m_sourceTexts;
};

void TestTranslations::initTestCase()
{
    loadDesignFontFamily();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    m_sourceTexts = textsInTheSources(folder.path());
    // With an empty map the loop in everyTextIsTranslated would have nothing to check. Failing
    // here keeps the tests from running at all.
    QVERIFY2(m_sourceTexts.size() > 100, "lupdate found the texts in the sources");
}

// Runs even when a row failed or was skipped, so the next one starts without its translators or
// style sheet.
void TestTranslations::cleanup()
{
    withdrawTranslations();
    qApp->setStyleSheet(QString());
}

void TestTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

// Each text the sources show has a finished translation, in each plural form of the language, in
// the .ts file and in the .qm built from it.
void TestTranslations::everyTextIsTranslated()
{
    QFETCH(QString, language);
    const std::map<Key, Message> translated = readTs(tsPath(language));
    QTranslator compiled;
    // load adds the .qm suffix itself.
    QVERIFY(compiled.load(QStringLiteral("quellart_") + language, QStringLiteral(QUELLART_TRANSLATIONS_BUILD_DIR)));
    for (const auto &[key, source] : m_sourceTexts) {
        const QString where = key.first + QStringLiteral(": ") + key.second;
        const auto found = translated.find(key);
        QVERIFY2(found != translated.end(), qPrintable(QStringLiteral("missing: ") + where));
        const Message &message = found->second;
        QVERIFY2(message.finished, qPrintable(QStringLiteral("unfinished: ") + where));
        // Whether a text is counted must agree too; otherwise the number of forms checked next
        // would mean nothing.
        QCOMPARE(message.numerus, source.numerus);
        QCOMPARE(message.translations.size(), source.numerus ? pluralForms(language) : 1);
        for (const QString &translation : message.translations)
            QVERIFY2(!translation.trimmed().isEmpty(), qPrintable(QStringLiteral("empty: ") + where));
        // These three counts reach each of the Russian forms: 1 the first, 2 the second and 5 the
        // third. For a text without a count, -1 is passed, which tells translate that there is no
        // number.
        for (const int n : {1, 2, 5}) {
            const QString shown = compiled.translate(key.first.toUtf8().constData(), key.second.toUtf8().constData(),
                                                     nullptr, source.numerus ? n : -1);
            QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("not in the .qm: ") + where));
        }
    }
    // Nothing the sources no longer show is kept.
    QCOMPARE(translated.size(), m_sourceTexts.size());
}

void TestTranslations::placeholdersAndAcceleratorsAreKept_data()
{
    // The rows are the same, one for each language, so the column is again called "language".
    everyTextIsTranslated_data();
}

void TestTranslations::placeholdersAndAcceleratorsAreKept()
{
    QFETCH(QString, language);
    for (const auto &[key, message] : readTs(tsPath(language))) {
        // Each plural form is checked on its own, so a singular that spells out "one" instead of
        // keeping %n fails.
        for (const QString &translation : message.translations) {
            const QString where = key.second + QStringLiteral(" -> ") + translation;
            QVERIFY2(placeholders(translation) == placeholders(key.second), qPrintable(where));
            QVERIFY2(accelerators(translation) == accelerators(key.second), qPrintable(where));
        }
    }
}

void TestTranslations::captionsFitTheMainWindow_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << QStringLiteral("C");
    for (const QString &language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

// At the window's designed size in its design font, each caption fits inside its control: nothing
// had to be widened for it.
void TestTranslations::captionsFitTheMainWindow()
{
    QFETCH(QString, locale);
    QUELLART_REQUIRE_FONT("Tahoma");
    // Without a suitable font the widths measured would not be those of the Chinese characters.
    if (locale == u"zh_CN" && !hasFontFor(QFontDatabase::SimplifiedChinese))
        QSKIP("no font with Chinese characters is installed (Debian: fonts-wqy-microhei)");
    installBuiltTranslations(QLocale(locale));
    applyVisualStyle(*qApp, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    // Built after the translations and the style are in place, because both affect how much room
    // the captions need.
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QList<QAbstractButton *> buttons{form.Button1, form.Button2, form.C_show};
    for (QAbstractButton *button : buttons) {
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        const QString what = button->text() + QStringLiteral(": %1 px of text, %2 px wide, %3 px needed")
                                                  .arg(textWidth)
                                                  .arg(button->width())
                                                  .arg(button->sizeHint().width());
        // The first check compares the text with the space inside the button's margins, the second
        // compares the button with the width it asks for, which also counts what the style adds
        // around the text.
        QVERIFY2(textWidth <= button->contentsRect().width(), qPrintable(what));
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(what));
    }
    // A line edit keeps two pixels clear on either side of its text.
    const QLineEdit *portField = form.ComboBox1->lineEdit();
    const int promptWidth = portField->fontMetrics().horizontalAdvance(portField->text());
    QVERIFY2(promptWidth <= portField->contentsRect().width() - 4,
             qPrintable(portField->text() + QStringLiteral(": %1 px of text in %2 px")
                                                .arg(promptWidth)
                                                .arg(portField->contentsRect().width())));
    // The window widens a control whose text needs more room than designed, and itself with it.
    QString widths;
    // Collected just for the failure message. The casts give the list a single element type,
    // without which it could not be deduced from different widget classes.
    for (const QWidget *control : {static_cast<QWidget *>(form.Button1), static_cast<QWidget *>(form.Button2),
                                   static_cast<QWidget *>(form.C_show), static_cast<QWidget *>(form.ComboBox1)})
        widths += QStringLiteral(" %1: %2 px needed;").arg(control->objectName()).arg(control->sizeHint().width());
    // The designed size. A single control that needed more room would have made the window larger
    // than this, even if each caption fitted.
    QVERIFY2(form.size() == QSize(251, 150), qPrintable(widths));
}

void TestTranslations::windowSpeaksTheLocalesLanguage_data()
{
    QTest::addColumn<int>("row");
    // Passes the index rather than the struct, which spares Expected from having to be a type that
    // QVariant can hold.
    for (int row = 0; row < int(std::size(expectedTexts)); ++row)
        QTest::newRow(expectedTexts[row].locale) << row;
}

// Quellart's own texts and Qt's come in the locale's language; the C and English locales show the
// texts as they stand in the sources.
void TestTranslations::windowSpeaksTheLocalesLanguage()
{
    QFETCH(int, row);
    const Expected &expected = expectedTexts[row];
    installBuiltTranslations(QLocale(QString::fromLatin1(expected.locale)));
    compareWithWindow(expected);
}

void TestTranslations::countedTextsTakeTheLanguagesPluralForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("start");
    QTest::newRow("English, one") << "C" << qint64(1) << "[1 byte of output not shown: it came";
    QTest::newRow("English, two") << "C" << qint64(2) << "[2 bytes of output not shown: they came";
    QTest::newRow("English, none") << "C" << qint64(0) << "[0 bytes of output";
    QTest::newRow("German, one") << "de" << qint64(1) << "[1 Byte der Ausgabe nicht angezeigt: es kam";
    QTest::newRow("German, many") << "de" << qint64(7) << "[7 Bytes der Ausgabe nicht angezeigt: sie kamen";
    // Russian picks the form by the last digits: 21 is treated like 1, 3 takes the form for few,
    // and 11 the form for many despite ending in 1. The blank after the last word in the row for
    // 11 tells "байт" from "байта".
    QTest::newRow("Russian, 21") << "ru" << qint64(21) << "[Не показан 21 байт";
    QTest::newRow("Russian, 3") << "ru" << qint64(3) << "[Не показано 3 байта";
    QTest::newRow("Russian, 11") << "ru" << qint64(11) << "[Не показано 11 байт ";
    QTest::newRow("Chinese, any") << "zh_CN" << qint64(2) << "[有 2 字节输出未显示";
}

void TestTranslations::countedTextsTakeTheLanguagesPluralForms()
{
    QFETCH(QString, locale);
    QFETCH(qint64, count);
    QFETCH(QString, start);
    // The translators must be in place before notShownNote is called, since the text is chosen
    // during that call.
    installBuiltTranslations(QLocale(locale));
    const QString note = console::notShownNote(count);
    QVERIFY2(note.startsWith(start), qPrintable(note));
}

// Started in a locale, the window takes its language: run once more with LANG=de_DE.UTF-8.
void TestTranslations::systemLocaleChoosesTheLanguage()
{
    // Searches the table for the locale the process was started in. A locale without a row fails
    // the test instead of passing with nothing compared.
    const QString name = QLocale::system().name();
    const auto expected = std::find_if(std::begin(expectedTexts), std::end(expectedTexts),
                                       [&name](const Expected &e) { return name == QString::fromLatin1(e.locale); });
    QVERIFY2(expected != std::end(expectedTexts), qPrintable(QStringLiteral("no texts known for ") + name));
    installBuiltTranslations(QLocale::system());
    compareWithWindow(*expected);
}

void TestTranslations::englishTakesOnlyItsPluralForms_data()
{
    QTest::addColumn<QString>("locale");
    // en_GB has no file of its own, so it must end up with the same quellart_en.qm as the others.
    QTest::newRow("C") << QStringLiteral("C");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("en_GB") << QStringLiteral("en_GB");
}

// The texts are English already: one translator, for the plural forms, and none of Qt's.
void TestTranslations::englishTakesOnlyItsPluralForms()
{
    QFETCH(QString, locale);
    installBuiltTranslations(QLocale(locale));
    // Finds the translators through their parent, the application object. One from Qt beside ours
    // would make the count two, and so would one left over from an earlier row.
    const QList<QTranslator *> installed = QCoreApplication::instance()->findChildren<QTranslator *>();
    QCOMPARE(installed.size(), 1);
    QCOMPARE(QFileInfo(installed.constFirst()->filePath()).fileName(), QStringLiteral("quellart_en.qm"));
    // A count of one must give the singular, which shows that the translator is in use and not
    // merely present.
    QVERIFY(console::notShownNote(1).startsWith(QStringLiteral("[1 byte of output not shown")));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
