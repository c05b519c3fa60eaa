/*
 * Shows one window of plain Qt widgets at fixed positions and runs the event loop until it is
 * closed; no signal is connected, so using the controls starts no work.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Declared after the application, so it is destroyed first and deletes its children while the
    // application still exists.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto *write = new QPushButton(QStringLiteral("Write STM"), &window);
    write->setGeometry(24, 22, 75, 59);
    auto *ports = new QComboBox(&window);
    ports->setEditable(true);
    ports->setEditText(QStringLiteral("Select Comport"));
    ports->setGeometry(105, 60, 121, 21);
    new QObject(&window);
    new QObject(&window);
    auto *status = new QStatusBar(&window);
    status->addWidget(new QLabel(status), 1);
    // The window has no layout: 131 + 19 gives its height of 150, so the bar meets the bottom edge
    // only at that size.
    status->setGeometry(0, 131, 251, 19);
    auto *select = new QPushButton(QStringLiteral("Select File"), &window);
    select->setGeometry(105, 22, 122, 25);
    auto *link = new QLabel(QStringLiteral("www.maraveth.example"), &window);
    link->move(117, 112);
    auto *show = new QCheckBox(QStringLiteral("Show me the progress in a window"), &window);
    show->setChecked(true);
    show->setGeometry(32, 87, 194, 17);
    window.resize(251, 150);
    window.show();
    return application.exec();
}
