#pragma once

#include <string>

namespace relay {

class LineReport;

// Every board has its line in the bench log, also one whose console was killed during its run: the
// tool died with it, the chip holds a part of the image at most, and the record still says that the
// run was cut, for there was nobody left to write its end. A later console finds such records and
// writes their lines, result "cut", from what each record holds, once: the record then says so.
//
// A record is unfinished only while its console is gone, which the lock the console holds on the
// record for as long as it lives tells without a race (see RunRecord); a record being written, or
// whose console is still ending, is left alone. Run after a run of its own has been logged, so
// that nothing holds the tool back. The bench log's lock is waited for as for any line, and giveUp
// (the console being asked to end) ends the search; what is left is found by the next console.
// Each line logged goes to the line's broker as well, through line where it is not null.
void logCutRuns(const std::string &recordDirectory, const std::string &benchLogPath, int giveUp, LineReport *line);

} // namespace relay
