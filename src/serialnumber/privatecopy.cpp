/*
 * Keeps one file in a freshly made folder for as long as the object lives. The constructor makes
 * the folder or stores why it failed, write fills the file once or reports that stored failure,
 * and the destructor removes what was made.
 */
#include "privatecopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace serialnumber {

PrivateCopy::PrivateCopy(const std::string &runtimeFolder)
{
    std::string pattern = (runtimeFolder.empty() ? std::string("/tmp") : runtimeFolder) + "/quellart-board-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, zero-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()))
        m_folder = name.data();
    else
        m_problem = "cannot make a private folder in " + pattern.substr(0, pattern.rfind('/')) + ": "
            + std::strerror(errno);
}

PrivateCopy::~PrivateCopy()
{
    // rmdir removes only an empty folder, so the file goes first.
    if (!m_path.empty())
        unlink(m_path.c_str());
    if (!m_folder.empty())
        rmdir(m_folder.c_str());
}

std::string PrivateCopy::write(const std::string &name, const std::string &bytes)
{
    if (m_folder.empty())
        return m_problem;
    if (!m_path.empty() || name.empty() || name.find('/') != std::string::npos)
        return "the board's copy is already written, or its name is not a file name";
    const std::string path = m_folder + '/' + name;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return "cannot make the board's copy " + path + ": " + std::strerror(errno);
    // Set before the bytes are written, so that the destructor also removes a file left incomplete
    // by a failed write.
    m_path = path;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += std::size_t(written);
    }
    const std::string why = std::strerror(errno ? errno : EIO);
    close(file);
    if (done != bytes.size())
        return "cannot write the board's copy " + path + ": " + why;
    return {};
}

} // namespace serialnumber
