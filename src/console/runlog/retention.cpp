/*
 * Names the records of runs, finds them in a folder and chooses which of them must go.
 * recordNumber is the one reader of the name's form, and numbering, listing and removal all rest
 * on it, so a name it refuses is passed over everywhere. Nothing is deleted here: recordsToRemove
 * works on a list and gives back names.
 */
#include "retention.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace runlog {

namespace {

constexpr char recordPrefix[] = "run-";
constexpr std::size_t recordNumberDigits = 9;
constexpr char recordSuffix[] = ".log";

constexpr std::size_t startedLength = 15; // 20261216-152134

bool allDigits(const std::string &text, std::size_t from, std::size_t count)
{
    return text.size() >= from + count
        && std::all_of(text.begin() + long(from), text.begin() + long(from + count), [](char c) { return c >= '0' && c <= '9'; });
}

// The run's number, of a name of exactly the form recordName() writes; nothing for any other name.
// The number has nine digits, or more once the runs have gone past them.
std::optional<unsigned long long> recordNumber(const std::string &name)
{
    const std::size_t prefixLength = sizeof recordPrefix - 1;
    const std::size_t suffixLength = sizeof recordSuffix - 1;
    if (name.compare(0, prefixLength, recordPrefix) != 0 || name.size() < prefixLength + suffixLength
        || name.compare(name.size() - suffixLength, suffixLength, recordSuffix) != 0)
        return std::nullopt;
    // For "run-000000042-20261216-152134.log", 33 characters, this is 33 - 4 - 1 - 15 - 4 = 9, and
    // the start time begins at 14. For a shorter name the unsigned subtraction may wrap round,
    // which is harmless only because the size is tested first below, before either value is used.
    const std::size_t numberLength = name.size() - prefixLength - 1 - startedLength - suffixLength;
    const std::size_t startedAt = prefixLength + numberLength + 1;
    if (name.size() < prefixLength + recordNumberDigits + 1 + startedLength + suffixLength
        || numberLength > std::numeric_limits<unsigned long long>::digits10 || !allDigits(name, prefixLength, numberLength)
        || name[startedAt - 1] != '-' || !allDigits(name, startedAt, 8) || name[startedAt + 8] != '-'
        || !allDigits(name, startedAt + 9, 6))
        return std::nullopt;
    // Cannot overflow: the number has at most digits10 digits, and any number of that many fits
    // the type.
    return std::stoull(name.substr(prefixLength, numberLength));
}

} // namespace

// Pads to nine digits, 42 becoming 000000042; a longer number stays whole. started must have the
// form 20261216-152134, or isRecordName refuses the name made here.
std::string recordName(unsigned long long number, const std::string &started)
{
    std::string digits = std::to_string(number);
    if (digits.size() < recordNumberDigits)
        digits.insert(0, recordNumberDigits - digits.size(), '0');
    return recordPrefix + digits + '-' + started + recordSuffix;
}

bool isRecordName(const std::string &name)
{
    return recordNumber(name).has_value();
}

unsigned long long nextRecordNumber(const std::vector<std::string> &names)
{
    unsigned long long next = 1;
    for (const std::string &name : names)
        if (const std::optional<unsigned long long> number = recordNumber(name))
            next = std::max(next, *number + 1);
    return next;
}

std::vector<StoredRecord> recordsIn(int folder)
{
    std::vector<StoredRecord> records;
    // The listing gets a descriptor of its own, which closedir() closes.
    const int listed = dup(folder);
    DIR *listing = listed < 0 ? nullptr : fdopendir(listed);
    if (!listing) {
        if (listed >= 0)
            close(listed);
        return records;
    }
    // From the start, whatever an earlier listing through the same folder read.
    rewinddir(listing);
    // An entry that is gone before fstatat looks at it is left out.
    while (const dirent *entry = readdir(listing)) {
        struct stat status;
        if (isRecordName(entry->d_name) && fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode))
            records.push_back({entry->d_name, status.st_mtime, status.st_size});
    }
    closedir(listing);
    return records;
}

std::vector<std::string> recordsToRemove(std::vector<StoredRecord> records, long long now, const std::string &opened,
                                         const RecordLimits &limits)
{
    // Must come before the sort, which takes the number of each name without asking whether there
    // is one.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const StoredRecord &record) { return !isRecordName(record.name); }),
                  records.end());
    // Compared as numbers, since as text run-1000000000 would come before run-999999999. The name
    // settles equal numbers.
    std::sort(records.begin(), records.end(), [](const StoredRecord &a, const StoredRecord &b) {
        return std::pair(*recordNumber(a.name), a.name) < std::pair(*recordNumber(b.name), b.name);
    });
    std::vector<std::string> removed;
    long long total = 0;
    // Points into records, which must not change from here on.
    std::vector<const StoredRecord *> young;
    for (const StoredRecord &record : records) {
        // A record of exactly maxAgeSeconds stays.
        if (record.name != opened && now - record.modified > limits.maxAgeSeconds) {
            removed.push_back(record.name);
            continue;
        }
        young.push_back(&record);
        // The opened record counts towards the total though it is never removed, so the others
        // make room for it.
        total += record.bytes;
    }
    // Oldest first, and no more than needed: with a limit of 200 and records of 90, 80 and 70, the
    // total of 240 falls to 150 after the first, and the other two stay.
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
