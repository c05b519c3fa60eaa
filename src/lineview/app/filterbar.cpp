/*
 * Offers a period, a firmware and a station to choose, and turns the choice into a RunFilter when
 * asked. A change in one of the controls ends in changed(), which carries no filter: the listener
 * calls filter() with the current time. Entry 0 of the firmware and station combos means all of
 * them and has no data, so the code treats real choices as starting at index 1. Runs add names to
 * these combos, and nothing here takes one out.
 */
#include "filterbar.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>

namespace {

// A firmware in the combo: its name and its SHA-256, which tells apart two builds of one name.
struct FirmwareChoice
{
    QString name;
    QString sha256;
};

} // namespace

Q_DECLARE_METATYPE(FirmwareChoice)

FilterBar::FilterBar(QWidget *parent)
    : QWidget(parent)
    , m_period(new QComboBox(this))
    , m_from(new QDateTimeEdit(this))
    , m_to(new QDateTimeEdit(this))
    , m_firmware(new QComboBox(this))
    , m_station(new QComboBox(this))
{
    m_period->setObjectName(QStringLiteral("period"));
    m_period->setAccessibleName(tr("Period"));
    m_period->addItem(tr("Today"), int(Period::Today));
    m_period->addItem(tr("This shift"), int(Period::ThisShift));
    m_period->addItem(tr("Chosen range"), int(Period::Range));
    m_from->setObjectName(QStringLiteral("from"));
    m_from->setAccessibleName(tr("From"));
    m_to->setObjectName(QStringLiteral("to"));
    m_to->setAccessibleName(tr("To"));
    const QDateTime now = QDateTime::currentDateTime();
    // Start values for a chosen range; for Today, filter() works the range out itself.
    m_from->setDateTime(today(now).from);
    m_to->setDateTime(today(now).to);
    for (QDateTimeEdit *edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    m_firmware->setObjectName(QStringLiteral("firmware"));
    m_firmware->setAccessibleName(tr("Firmware"));
    m_firmware->addItem(tr("All firmware"));
    m_station->setObjectName(QStringLiteral("station"));
    m_station->setAccessibleName(tr("Station"));
    m_station->addItem(tr("All stations"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *periodLabel = new QLabel(tr("&Period:"), this);
    periodLabel->setBuddy(m_period);
    layout->addWidget(periodLabel);
    layout->addWidget(m_period);
    layout->addWidget(m_from);
    layout->addWidget(m_to);
    auto *firmwareLabel = new QLabel(tr("F&irmware:"), this);
    firmwareLabel->setBuddy(m_firmware);
    layout->addWidget(firmwareLabel);
    layout->addWidget(m_firmware, 1);
    auto *stationLabel = new QLabel(tr("&Station:"), this);
    stationLabel->setBuddy(m_station);
    layout->addWidget(stationLabel);
    layout->addWidget(m_station);

    // Connected after the controls are filled, so that the set-up above sets off none of these
    // slots.
    connect(m_period, &QComboBox::currentIndexChanged, this, &FilterBar::periodChosen);
    connect(m_from, &QDateTimeEdit::dateTimeChanged, this, &FilterBar::changed);
    connect(m_to, &QDateTimeEdit::dateTimeChanged, this, &FilterBar::changed);
    connect(m_firmware, &QComboBox::currentIndexChanged, this, &FilterBar::changed);
    connect(m_station, &QComboBox::currentIndexChanged, this, &FilterBar::changed);
    // Called by hand, as the first period was set before the connection: it greys out the two
    // edits for Today.
    periodChosen();
}

void FilterBar::periodChosen()
{
    const bool range = Period(m_period->currentData().toInt()) == Period::Range;
    m_from->setEnabled(range);
    m_to->setEnabled(range);
    emit changed();
}

void FilterBar::choosePeriod(Period period)
{
    // The period is found by its item data, so the combo's order need not follow the enum.
    // Choosing the period already shown sends no signal.
    m_period->setCurrentIndex(m_period->findData(int(period)));
}

void FilterBar::chooseRange(const QDateTime &from, const QDateTime &to)
{
    // One call can send changed() up to three times: for each edit whose time differs, and for the
    // period.
    m_from->setDateTime(from);
    m_to->setDateTime(to);
    choosePeriod(Period::Range);
}

void FilterBar::offerStation(const QString &station)
{
    // The name is also stored as the item's data, which is what filter() reads.
    if (!station.isEmpty() && m_station->findText(station) < 0)
        m_station->addItem(station, station);
}

void FilterBar::offerChoicesFrom(const QList<LineRun> &runs)
{
    // Built from the combo on each call, so that the combo stays the one record of what was
    // offered.
    QSet<QString> firmwareSeen;
    for (int i = 1; i < m_firmware->count(); ++i) {
        const auto choice = m_firmware->itemData(i).value<FirmwareChoice>();
        // The newline keeps name and hash apart: without it, "fw1" with "2ab" and "fw12" with "ab"
        // would give the same key.
        firmwareSeen.insert(choice.name + QLatin1Char('\n') + choice.sha256);
    }
    QSet<QString> stationsSeen;
    for (const LineRun &run : runs) {
        if (!run.firmware.isEmpty() && !firmwareSeen.contains(run.firmware + QLatin1Char('\n') + run.firmwareSha256)) {
            firmwareSeen.insert(run.firmware + QLatin1Char('\n') + run.firmwareSha256);
            // The label shows 12 characters of the hash; the whole of it goes into the data, for
            // the filter to compare.
            m_firmware->addItem(tr("%1 (SHA-256 %2…)").arg(run.firmware, run.firmwareSha256.left(12)),
                                QVariant::fromValue(FirmwareChoice{run.firmware, run.firmwareSha256}));
        }
        // Spares a search of the combo for each run: of 1000 runs from one station, the first
        // alone gets to offerStation().
        if (!stationsSeen.contains(run.station)) {
            stationsSeen.insert(run.station);
            offerStation(run.station);
        }
    }
}

RunFilter FilterBar::filter(const QDateTime &now) const
{
    RunFilter filter;
    TimeRange range{m_from->dateTime(), m_to->dateTime()};
    // Today and the shift are worked out from now at each call, so a window left open moves on
    // with the clock. For a chosen range, the edits' times stand.
    switch (Period(m_period->currentData().toInt())) {
    case Period::Today: range = today(now); break;
    case Period::ThisShift: range = thisShift(now); break;
    case Period::Range: break;
    }
    filter.from = range.from;
    filter.to = range.to;
    // At entry 0 the filter's firmware fields stay as they were constructed.
    if (m_firmware->currentIndex() > 0) {
        const auto choice = m_firmware->currentData().value<FirmwareChoice>();
        filter.firmware = choice.name;
        filter.firmwareSha256 = choice.sha256;
    }
    if (m_station->currentIndex() > 0)
        filter.station = m_station->currentData().toString();
    return filter;
}
