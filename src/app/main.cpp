#include "accessibility.h"
#include "designfont.h"
#include "displaycheck.h"
#include "language.h"
#include "tform1.h"
#include "visualstyle.h"
#include "windowicon.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    if (!displayNamed())
        exitForLackOfDisplay();
    std::unique_ptr<QApplication> application;
    {
        const DisplayFailureGuard guard;
        application = std::make_unique<QApplication>(argc, argv);
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELLART_VERSION));
    language::installTranslations(QLocale::system(), language::translationsFolder(QCoreApplication::applicationDirPath()));
    setQuellartWindowIcon();
    installWidgetAccessibility();
    applyVisualStyle(*application, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    loadDesignFontFamily();
    TForm1 form1;
    form1.show();
    return application->exec();
}
