#include "designfont.h"
#include "tform1.h"
#include "visualstyle.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELLART_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quellart.png")));
    applyVisualStyle(application, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    loadDesignFontFamily();
    TForm1 form1;
    form1.show();
    return application.exec();
}
