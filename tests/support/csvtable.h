#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// A bench log read back strictly as RFC 4180: every line ended by CRLF, quoted fields closed, quotes
// inside them doubled. None when the text breaks any of these rules, as a half or mixed line does.
std::optional<QList<QStringList>> readCsv(const QByteArray &text);
