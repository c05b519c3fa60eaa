#include "tform1.h"
#include "visualstyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <link.h>

namespace {

// The image format plugins loaded into this process so far.
QStringList loadedImageFormatPlugins()
{
    QStringList plugins;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *found) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains(QStringLiteral("/imageformats/")))
                static_cast<QStringList *>(found)->append(path);
            return 0;
        },
        &plugins);
    return plugins;
}

bool imageFormatPluginsInstalled()
{
    for (const QString &folder : QCoreApplication::libraryPaths()) {
        if (!QDir(folder + QStringLiteral("/imageformats")).entryList(QDir::Files).isEmpty())
            return true;
    }
    return false;
}

} // namespace

// Reading any image file makes Qt load every image format plugin, libraries the first window does
// not need before it can show.
class TestImagePlugins : public QObject
{
    Q_OBJECT
private slots:
    void styledWindowShowsWithoutImagePlugins();
};

void TestImagePlugins::styledWindowShowsWithoutImagePlugins()
{
    if (!imageFormatPluginsInstalled())
        QSKIP("no image format plugins are installed, so none could be loaded");
    applyVisualStyle(*qApp, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.grab().isNull());
    QCOMPARE(loadedImageFormatPlugins(), QStringList());
}

QTEST_MAIN(TestImagePlugins)
#include "test_imageplugins.moc"
