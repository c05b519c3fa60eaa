#include "retention.h"

#include <algorithm>
#include <tuple>

namespace runlog {

namespace {

constexpr char recordPrefix[] = "run-";
constexpr std::size_t recordNumberDigits = 9;
constexpr char recordSuffix[] = ".log";

struct RecordOrder
{
    bool numbered = false;
    unsigned long long number = 0;
    std::string name;

    bool operator<(const RecordOrder &other) const
    {
        return std::tie(numbered, number, name) < std::tie(other.numbered, other.number, other.name);
    }
};

RecordOrder recordOrder(const std::string &name)
{
    const std::size_t prefixLength = sizeof recordPrefix - 1;
    RecordOrder order{false, 0, name};
    if (name.compare(0, prefixLength, recordPrefix) != 0)
        return order;
    std::size_t end = prefixLength;
    for (; end < name.size() && name[end] >= '0' && name[end] <= '9'; ++end)
        order.number = order.number * 10 + unsigned(name[end] - '0');
    order.numbered = end - prefixLength >= recordNumberDigits;
    return order;
}

} // namespace

std::string recordName(unsigned long long number, const std::string &started)
{
    std::string digits = std::to_string(number);
    if (digits.size() < recordNumberDigits)
        digits.insert(0, recordNumberDigits - digits.size(), '0');
    return recordPrefix + digits + '-' + started + recordSuffix;
}

bool isRecordName(const std::string &name)
{
    const std::size_t suffixLength = sizeof recordSuffix - 1;
    return name.size() > suffixLength && name.compare(name.size() - suffixLength, suffixLength, recordSuffix) == 0;
}

unsigned long long nextRecordNumber(const std::vector<std::string> &names)
{
    unsigned long long next = 1;
    for (const std::string &name : names)
        if (const RecordOrder order = recordOrder(name); order.numbered)
            next = std::max(next, order.number + 1);
    return next;
}

std::vector<std::string> recordsToRemove(std::vector<StoredRecord> records, long long now, const std::string &opened,
                                         const RecordLimits &limits)
{
    std::sort(records.begin(), records.end(), [](const StoredRecord &a, const StoredRecord &b) {
        return recordOrder(a.name) < recordOrder(b.name);
    });
    std::vector<std::string> removed;
    long long total = 0;
    std::vector<const StoredRecord *> young;
    for (const StoredRecord &record : records) {
        if (record.name != opened && now - record.modified > limits.maxAgeSeconds) {
            removed.push_back(record.name);
            continue;
        }
        young.push_back(&record);
        total += record.bytes;
    }
    for (const StoredRecord *record : young) {
        if (total <= limits.maxTotalBytes)
            break;
        if (record->name == opened)
            continue;
        removed.push_back(record->name);
        total -= record->bytes;
    }
    return removed;
}

} // namespace runlog
