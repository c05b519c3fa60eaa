#include "benchlogparser.h"

#include <QStringList>

#include <cstring>

namespace {

// The header's names, in the order of BenchLogParser's columns.
const char *const columnNames[] = {"started", "seconds", "result", "port", "adapter location",
                                   "adapter serial number", "device ID", "device", "firmware",
                                   "firmware bytes", "firmware SHA-256", "bytes written", "bytes verified",
                                   "failure", "cause", "record"};

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> decimal(const QString &text)
{
    bool ok = false;
    // The bench log writes "26.41" whatever the locale: read without it too.
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

BenchLogParser::BenchLogParser(QString station) : m_station(std::move(station)) {}

// RFC 4180 read byte by byte: a quoted field may hold commas and line ends, its quotes doubled. A
// line ends at CRLF, or at a bare LF as an edited log may have. Returns how much was whole lines.
qsizetype BenchLogParser::parse(QByteArrayView view, QList<LineRun> &runs)
{
    const char *const text = view.data();
    const qsizetype size = view.size();
    QList<Field> fields;
    qsizetype lineStart = 0;
    qsizetype at = 0;
    while (at < size) {
        fields.clear();
        bool lineEnded = false;
        while (!lineEnded) {
            Field field;
            if (at < size && text[at] == '"') {
                field.quoted = true;
                field.from = ++at;
                // To the closing quote: one not followed by a second.
                while (at < size && !(text[at] == '"' && (at + 1 >= size || text[at + 1] != '"')))
                    at += text[at] == '"' ? 2 : 1;
                if (at >= size)
                    return lineStart;
                field.to = at++;
            } else {
                field.from = at;
                while (at < size && text[at] != ',' && text[at] != '\n' && text[at] != '\r')
                    ++at;
                field.to = at;
            }
            fields.append(field);
            if (at >= size)
                return lineStart;
            if (text[at] == ',') {
                ++at;
                continue;
            }
            if (text[at] == '\r') {
                if (at + 1 >= size)
                    return lineStart;
                if (text[at + 1] == '\n')
                    ++at;
            }
            // Past the line's end; anything else after a closing quote is taken as the line's end too.
            ++at;
            lineEnded = true;
        }
        if (!m_headerSeen)
            takeHeader(text, fields);
        else if (!(fields.size() == 1 && fields.front().from == fields.front().to))
            runs.append(run(text, fields));
        lineStart = at;
    }
    return lineStart;
}

void BenchLogParser::takeHeader(const char *text, const QList<Field> &fields)
{
    m_headerSeen = true;
    m_columnOf.clear();
    for (const Field &field : fields) {
        const QByteArray name(text + field.from, field.to - field.from);
        int column = -1;
        for (int known = 0; known < ColumnCount; ++known) {
            if (name == columnNames[known]) {
                column = known;
                break;
            }
        }
        m_columnOf.append(column);
    }
}

QString BenchLogParser::fieldText(const char *text, const Field &field)
{
    if (field.from == field.to)
        return {};
    if (!field.quoted)
        return QString::fromUtf8(text + field.from, field.to - field.from);
    QByteArray unquoted(text + field.from, field.to - field.from);
    unquoted.replace("\"\"", "\"");
    // The log writes a field that a spreadsheet would take for a formula after a single quote: the
    // quote is the log's, not the field's. (A text that began with a quote and a formula sign of its
    // own and was quoted for a comma in it reads alike; the log cannot tell the two apart.)
    if (unquoted.size() >= 2 && unquoted.front() == '\'' && std::strchr("=+-@\t\r", unquoted.at(1)))
        unquoted.remove(0, 1);
    return QString::fromUtf8(unquoted);
}

QString BenchLogParser::columnText(int column, const char *text, const Field &field)
{
    const QByteArrayView bytes(text + field.from, field.to - field.from);
    QByteArray &lastBytes = m_lastBytes[size_t(column)];
    if (bytes == lastBytes)
        return m_lastText[size_t(column)];
    lastBytes = bytes.toByteArray();
    return m_lastText[size_t(column)] = fieldText(text, field);
}

LineRun BenchLogParser::run(const char *text, const QList<Field> &fields)
{
    std::array<QString, ColumnCount> value;
    const qsizetype known = std::min(fields.size(), m_columnOf.size());
    for (qsizetype i = 0; i < known; ++i) {
        if (m_columnOf.at(i) >= 0)
            value[size_t(m_columnOf.at(i))] = columnText(m_columnOf.at(i), text, fields.at(i));
    }
    LineRun run;
    run.station = m_station;
    // Kept in UTC: a time with an offset of its own takes an allocation of its own, 5 MB more in
    // 100,000 runs, where one in UTC fits in the QDateTime itself.
    run.started = QDateTime::fromString(value[Started], Qt::ISODate).toUTC();
    run.seconds = decimal(value[Seconds]);
    run.result = value[Result];
    run.port = value[Port];
    run.adapterLocation = value[AdapterLocation];
    run.adapterSerial = value[AdapterSerial];
    run.deviceId = value[DeviceId];
    run.deviceName = value[DeviceName];
    run.firmware = value[Firmware];
    run.firmwareBytes = wholeNumber(value[FirmwareBytes]);
    run.firmwareSha256 = value[FirmwareSha256];
    run.bytesWritten = wholeNumber(value[BytesWritten]);
    run.bytesVerified = wholeNumber(value[BytesVerified]);
    run.failure = value[Failure];
    run.cause = value[Cause];
    run.record = value[Record];
    return run;
}
