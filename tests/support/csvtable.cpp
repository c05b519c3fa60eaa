/*
 * Walks the bytes once, gathering a field, then a row, then the table, and gives up at the first
 * byte that breaks the strict form.
 */
#include "csvtable.h"

std::optional<QList<QStringList>> readCsv(const QByteArray &text)
{
    QList<QStringList> rows;
    QStringList row;
    QByteArray field;
    bool quoted = false;   // inside a quoted field
    bool wasQuoted = false; // the field's closing quote has been read
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == '"') {
                // A doubled quote inside quotes is one quote of data, so the second is skipped
                // here: "5"" pipe" gives 5" pipe.
                field += '"';
                ++i;
            } else {
                quoted = false;
                wasQuoted = true;
            }
        } else if (c == '"' && field.isEmpty() && !wasQuoted) {
            quoted = true;
        } else if (c == ',' || c == '\r') {
            row << QString::fromUtf8(field);
            field.clear();
            wasQuoted = false;
            if (c == '\r') {
                if (i + 1 >= text.size() || text.at(i + 1) != '\n')
                    return std::nullopt;
                ++i;
                rows << row;
                row.clear();
            }
        } else if (c == '\n' || c == '"' || wasQuoted) {
            return std::nullopt;
        } else {
            field += c;
        }
    }
    // Anything left over is a line without its CRLF or an unclosed quote. Empty text leaves
    // nothing over and gives an empty table, not none.
    if (quoted || !field.isEmpty() || !row.isEmpty() || wasQuoted)
        return std::nullopt;
    return rows;
}
