#pragma once

#include <string>
#include <vector>

namespace runlog {

// Records are named "run-000000042-20261216-152134.log": a number that counts the runs, then the
// start time for people. Their order is the number's; a clock that was once ahead must not make
// the latest record look old. Only a name of exactly this form is a record: nothing else in the
// folder is ever removed, not even records named by their start time alone, as earlier versions
// named them.
std::string recordName(unsigned long long number, const std::string &started);
bool isRecordName(const std::string &name);
// The number after the highest among these names; 1 when none is a record's.
unsigned long long nextRecordNumber(const std::vector<std::string> &names);

// How long and how much of the records are kept.
struct RecordLimits
{
    long long maxAgeSeconds;
    long long maxTotalBytes;
};
constexpr RecordLimits recordLimits{30LL * 24 * 60 * 60, 200LL * 1000 * 1000};

struct StoredRecord
{
    std::string name;
    long long modified = 0; // seconds since the epoch
    long long bytes = 0;
};

// The records to remove: every one last written more than maxAgeSeconds before now, then the oldest
// in the order of runs until the rest take at most maxTotalBytes. The record named opened, being
// written, is never among them, nor any name that is not a record's.
// The records in the folder open on this descriptor, as they are, links and all other names left out.
std::vector<StoredRecord> recordsIn(int folder);

std::vector<std::string> recordsToRemove(std::vector<StoredRecord> records, long long now, const std::string &opened,
                                         const RecordLimits &limits = recordLimits);

} // namespace runlog
