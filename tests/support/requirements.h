#pragma once

#include <QString>
#include <QTest>

// What some tests need from the machine beyond the build. Where it is missing, the test is skipped
// with the reason instead of failing for a fault that is not in the code.

bool hasFontFamily(const QString &family);
// Links in /dev, where stm32flash looks for serial ports, can only be made by root.
bool canCreateDeviceLinks();

#define QUELLART_REQUIRE_FONT(family)                                                                                  \
    do {                                                                                                               \
        if (!hasFontFamily(QStringLiteral(family)))                                                                    \
            QSKIP("the font " family " is not installed (Debian: fonts-wine)");                                        \
    } while (false)

#define QUELLART_REQUIRE_DEVICE_LINKS()                                                                                \
    do {                                                                                                               \
        if (!canCreateDeviceLinks())                                                                                   \
            QSKIP("needs to create links in /dev, which only root may do");                                            \
    } while (false)
