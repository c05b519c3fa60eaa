#pragma once

#include <string>

namespace serialnumber {

// A board's own image, written where no other user can reach it: a folder made with mkdtemp (0700)
// in the runtime folder, the file in it created with O_EXCL, so that nothing that was there before
// is written to or read. The file and the folder are removed when the copy goes.
class PrivateCopy
{
public:
    // runtimeFolder: the session's runtime folder; /tmp without one.
    explicit PrivateCopy(const std::string &runtimeFolder);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy &) = delete;
    PrivateCopy &operator=(const PrivateCopy &) = delete;

    // Writes the bytes as the file name in the private folder. Returns why not; empty when written.
    std::string write(const std::string &name, const std::string &bytes);
    // The file's path once written; empty before.
    const std::string &path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
    std::string m_problem; // why the folder could not be made
};

} // namespace serialnumber
