#include "designfont.h"
#include "tform1.h"
#include "visualstyle.h"
#include "windowicon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELLART_VERSION));
    setQuellartWindowIcon();
    applyVisualStyle(application, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    loadDesignFontFamily();
    TForm1 form1;
    form1.show();
    return application.exec();
}
