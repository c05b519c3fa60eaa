/*
 * Turns two small text files, the station file and the credentials file, into checked structures.
 * Both go the same way: readTrusted checks who owns the file and who can write it, then loads it;
 * eachPair splits the text into keys and values; a lambda for that file stores a value or returns
 * a problem, and the first problem ends the reading. The station file's keys may come in any
 * order, so rules that join several keys run after the last line. Problems travel as sentences, an
 * empty string meaning none. Apart from the reading, stationTopic and portTopicLevel build parts
 * of MQTT topics.
 */
#include "station.h"

#include "ownfolder.h"
#include "ownvariables.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace station {

namespace {

// A station file or a credentials file is a few lines; anything larger is not one.
constexpr long long mostBytes = 64 * 1024;

std::string_view trimmed(std::string_view text)
{
    // '\r' is in the set because eachPair splits at '\n' alone: a file with CRLF line ends would
    // otherwise keep a '\r' at the end of every value.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // A character outside the set exists by now, so the second search cannot return npos. In " a b
    // " first is 1 and the last is 3: the length is 3, "a b".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Each line "key = value", or blank, or a comment; calls take(line number, key, value) for each
// pair and stops at the first problem it returns.
template<typename Take>
std::string eachPair(std::string_view text, Take take)
{
    int number = 0;
    // start may equal the size, which gives one last empty line after a final '\n'. For "a=1\n"
    // the starts are 0 and 4, then 5 ends the loop. start moves on before the line is looked at,
    // so that continue cannot loop forever.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        // Blank lines and comments count too, so that the number in a problem is the one an editor
        // shows.
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        // The first '=' splits the line, so a value may hold more of them: "password = a=b" gives
        // "a=b". A '#' after the key is part of the value, not a comment.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return "line " + std::to_string(number) + " is not \"key = value\"";
        if (std::string problem = take(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
            !problem.empty())
            return "line " + std::to_string(number) + ": " + problem;
    }
    return {};
}

// Refuses control characters and DEL only. Bytes from 0x80 up pass, since UTF-8 names need them,
// and empty text passes too, so callers that need a value test for emptiness themselves.
bool isPrintable(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

// A topic is UTF-8, which a broker checks: one it is not would be refused at every publish.
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence's length: 0xC3 is 110 in its top three bits,
        // so 2 bytes. A continuation byte in this place matches no pattern and gives 0.
        const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xe ? 3 : (byte >> 3) == 0x1e ? 4 : 0;
        // The length is held against the text's end before the loop below reads the continuation
        // bytes. 0xC0 and 0xC1 could only encode ASCII in two bytes, which UTF-8 forbids.
        if (length == 0 || i + length > text.size() || (length == 2 && byte < 0xc2))
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A topic level names one thing: no separator, no wildcard, and what a topic may not hold.
bool isTopicLevel(std::string_view name)
{
    return !name.empty() && isPrintable(name) && isUtf8(name) && name.find_first_of("/+#") == std::string_view::npos;
}

bool isTopicPrefix(std::string_view prefix)
{
    // A '/' at either end would make an empty level, and MQTT brokers keep topics that start with
    // '$' for themselves.
    if (prefix.empty() || prefix.front() == '/' || prefix.back() == '/' || prefix.front() == '$')
        return false;
    // Each level is checked by itself: "line/a" gives "line" and "a", while "line//a" fails on the
    // empty level in the middle.
    for (std::size_t start = 0; start <= prefix.size();) {
        const std::size_t end = std::min(prefix.find('/', start), prefix.size());
        if (!isTopicLevel(prefix.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

// "mqtts://host:port" or "mqtt://host", a host name or an IPv4 or [IPv6] address.
std::string takeAddress(std::string_view address, Broker &broker, bool &plain)
{
    constexpr std::string_view secure = "mqtts://", open = "mqtt://";
    std::string_view rest;
    if (address.substr(0, secure.size()) == secure) {
        // Scheme and default port are set together, so a later broker line replaces both. A port
        // named in the address overwrites the default at the end.
        broker.tls = true;
        broker.port = 8883;
        rest = address.substr(secure.size());
    } else if (address.substr(0, open.size()) == open) {
        broker.tls = false;
        broker.port = 1883;
        rest = address.substr(open.size());
        // Only noted here: plain-mqtt may stand further down in the file, so parseStation decides
        // once it has seen every line.
        plain = true;
    } else {
        return "the broker is not an mqtts:// or mqtt:// address";
    }
    // A password in the address would be readable by anyone who can read the station file.
    if (rest.find('@') != std::string_view::npos)
        return "the broker's address names a user: the credentials-file holds the user and password";
    std::string_view host = rest, port;
    // An IPv6 address holds colons of its own, so the brackets mark where it ends: "[::1]:8884"
    // gives host "::1" and port "8884".
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return "the broker's address lacks its ']'";
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return "the broker's address has something after its ']'";
        port = after.empty() ? after : after.substr(1);
        if (!after.empty() && port.empty())
            return "the broker's port is empty";
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (port.empty())
            return "the broker's port is empty";
    }
    if (host.empty() || !isPrintable(host) || host.find_first_of(" /@?#") != std::string_view::npos)
        return "the broker's host is not a host name or address";
    broker.host = std::string(host);
    if (!port.empty()) {
        int number = 0;
        for (const char digit : port) {
            // The test on number comes before the multiplication, so it never grows past 655359
            // and a long run of digits cannot overflow the int. "65536" gets through the loop and
            // is refused after it.
            if (digit < '0' || digit > '9' || number > 65535)
                return "the broker's port is not a number from 1 to 65535";
            number = number * 10 + (digit - '0');
        }
        if (number < 1 || number > 65535)
            return "the broker's port is not a number from 1 to 65535";
        broker.port = number;
    }
    return {};
}

bool isAbsolutePath(std::string_view path)
{
    return !path.empty() && path.front() == '/' && isPrintable(path);
}

// Reads a small file of the administrator's: no link, owned by root or the administrator, writable
// by no one else; read only where others than its group cannot, when secret.
std::string readTrusted(const std::string &path, uid_t administrator, bool secret, std::string &text, bool &absent)
{
    // Set only for ENOENT, which lets readStationFile tell a station without a file from one whose
    // file is refused.
    absent = false;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // The owner may be root or the administrator; with administrator 0 both calls ask the same.
    const auto trusted = [&](const struct stat &status, mode_t type) {
        return runlog::ownership(status, type, 0) == runlog::Ownership::Ours
            || runlog::ownership(status, type, administrator) == runlog::Ownership::Ours;
    };
    // O_NOFOLLOW makes a link at the path's end fail with ELOOP. O_NONBLOCK keeps the open from
    // waiting for a writer if the path is a FIFO, which the regular file check then refuses.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            absent = true;
            return path + " is not there";
        }
        if (errno == ELOOP)
            return path + " is a link";
        return "cannot read " + path + ": " + std::strerror(errno);
    }
    struct stat status = {};
    struct stat folderStatus = {};
    std::string problem;
    // fstat asks about the open descriptor, so the file checked is the file read, even if the path
    // is given to another file meanwhile.
    if (fstat(fd, &status) != 0 || !trusted(status, S_IFREG))
        problem = S_ISREG(status.st_mode) ? path + " can be written by others than root"
                                          : path + " is not a regular file";
    else if (secret && (status.st_mode & S_IROTH))
        problem = path + " can be read by everyone";
    else if (stat(folder.c_str(), &folderStatus) != 0 || !trusted(folderStatus, S_IFDIR))
        problem = "others than root can write in " + folder;
    else if (status.st_size > mostBytes)
        problem = path + " is too large to be a " + (secret ? "credentials" : "station") + " file";
    if (problem.empty()) {
        text.resize(std::size_t(status.st_size));
        std::size_t got = 0;
        // One read may return less than asked, so it goes on until the size is reached, or until
        // end of file or an error; the text is then cut to the bytes that came.
        for (ssize_t n; got < text.size() && (n = read(fd, text.data() + got, text.size() - got)) > 0;)
            got += std::size_t(n);
        text.resize(got);
    }
    close(fd);
    return problem;
}

// A number in decimal, or in hex after 0x, that fits 64 bits.
std::optional<std::uint64_t> numberOf(std::string_view text)
{
    // A bare "0x" is too short to count as hex, so its 'x' fails as a decimal digit.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex)
        text.remove_prefix(2);
    if (text.empty() || text.size() > (hex ? 16 : 20))
        return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9'           ? c - '0'
            : hex && c >= 'a' && c <= 'f'                ? c - 'a' + 10
            : hex && c >= 'A' && c <= 'F'                ? c - 'A' + 10
                                                         : -1;
        const std::uint64_t base = hex ? 16 : 10;
        // Tests before multiplying, as unsigned arithmetic would wrap silently. With number at
        // 1844674407370955161, a next digit 5 gives exactly UINT64_MAX and passes; a 6 lowers the
        // limit to 1844674407370955160 and is refused.
        if (digit < 0 || number > (UINT64_MAX - std::uint64_t(digit)) / base)
            return std::nullopt;
        number = number * base + std::uint64_t(digit);
    }
    return number;
}

bool isSha256(std::string_view text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The serial-* keys, crc32-offset and the released firmware's, as they are met.
struct Identity
{
    serialnumber::Numbering numbering;
    // Zero is a value numberOf accepts, so the numbers alone cannot show whether a key was given.
    // anyNamed is set by each key of knows() and makes the four required ones compulsory.
    bool offsetNamed = false, formatNamed = false, firstNamed = false, lastNamed = false, anyNamed = false;
    // Filled by parseStation itself, not by take, and without setting anyNamed: a station can name
    // released firmware and have no numbering.
    ReleasedFirmware released;

    std::string take(std::string_view key, std::string_view value)
    {
        // Stores the value read into the field given; named is null for keys that may be left out.
        const auto number = [&](std::uint64_t &into, bool *named) -> std::string {
            const std::optional<std::uint64_t> read = numberOf(value);
            if (!read)
                return std::string(key) + " is not a number (decimal, or hex after 0x)";
            into = *read;
            if (named)
                *named = true;
            anyNamed = true;
            return {};
        };
        if (key == "serial-offset")
            return number(numbering.offset, &offsetNamed);
        if (key == "serial-first")
            return number(numbering.first, &firstNamed);
        if (key == "serial-last")
            return number(numbering.last, &lastNamed);
        if (key == "serial-step")
            return number(numbering.step, nullptr);
        if (key == "crc32-offset") {
            // The optional must hold a value before number can write into it through a reference.
            numbering.crc32Offset = 0;
            return number(*numbering.crc32Offset, nullptr);
        }
        anyNamed = true;
        if (key == "serial-format") {
            const serialnumber::FormatRead read = serialnumber::readFormat(value);
            if (!read.format)
                return "serial-format: " + read.problem;
            numbering.format = *read.format;
            formatNamed = true;
        } else if (key == "serial-source") {
            if (value != "counter" && value != "barcode")
                return "serial-source is neither \"counter\" nor \"barcode\"";
            numbering.source = value == "counter" ? serialnumber::Numbering::Source::Counter
                                                  : serialnumber::Numbering::Source::Barcode;
        } else if (key == "serial-overwrite") {
            if (value != "allowed")
                return "serial-overwrite can only be \"allowed\"";
            numbering.overwrite = true;
        }
        return {};
    }

    // parseStation asks this before it calls take, so the two lists of keys must agree: a key only
    // in take would be refused as unknown, and one only here would be accepted without being
    // stored.
    bool knows(std::string_view key) const
    {
        for (const char *known : {"serial-offset", "serial-format", "serial-first", "serial-last", "serial-step",
                                  "serial-source", "serial-overwrite", "crc32-offset"})
            if (key == known)
                return true;
        return false;
    }

    // Why the keys met do not make a numbering; empty when they do, or when there are none.
    std::string problem() const
    {
        // crc32-offset, serial-step or any other of these keys alone is enough to get past this,
        // and is then refused for lacking the required four.
        if (!anyNamed)
            return {};
        if (!offsetNamed || !formatNamed || !firstNamed || !lastNamed)
            return "a serial number needs serial-offset, serial-format, serial-first and serial-last";
        return serialnumber::numberingProblem(numbering);
    }
};

} // namespace

std::string stationFilePath()
{
#ifdef QUELLART_MEASURING_HOOKS
    // A variable set to nothing counts as unset. trustedAdministrator makes the same test, so path
    // and accepted owner change together.
    if (const char *path = std::getenv(std::string(relay::protocol::stationFileVariable).c_str()); path && *path)
        return path;
#endif
    return "/etc/quellart/station.conf";
}

uid_t trustedAdministrator()
{
#ifdef QUELLART_MEASURING_HOOKS
    // The tests write their station files as the user they run as.
    if (const char *path = std::getenv(std::string(relay::protocol::stationFileVariable).c_str()); path && *path)
        return geteuid();
#endif
    return 0;
}

StationRead readStation()
{
    return readStationFile(stationFilePath(), trustedAdministrator());
}

StationRead readStationFile(const std::string &path, uid_t administrator)
{
    StationRead read;
    std::string text;
    bool absent = false;
    if (std::string problem = readTrusted(path, administrator, false, text, absent); !problem.empty()) {
        // An absent file leaves the state at its default, Absent, with no problem: working without
        // a station file is allowed.
        if (!absent) {
            read.state = StationRead::State::Refused;
            read.problem = problem;
        }
        return read;
    }
    Parsed parsed = parseStation(text);
    if (!parsed.problem.empty()) {
        read.state = StationRead::State::Refused;
        read.problem = path + ", " + parsed.problem;
        return read;
    }
    read.state = StationRead::State::Read;
    read.station = std::move(parsed.station);
    return read;
}

Parsed parseStation(std::string_view text)
{
    Parsed parsed;
    Broker broker;
    bool brokerNamed = false, plain = false, plainAllowed = false;
    bool caNamed = false, credentialsNamed = false, prefixNamed = false;
    Identity identity;
    // Stores values in the locals as lines come and checks each value by itself. A key given twice
    // keeps its last value.
    std::string problem = eachPair(text, [&](std::string_view key, std::string_view value) -> std::string {
        if (key == "station") {
            if (!isTopicLevel(value))
                return "the station's name is empty or holds '/', '+', '#' or a control character";
            parsed.station.name = std::string(value);
        } else if (key == "broker") {
            brokerNamed = true;
            return takeAddress(value, broker, plain);
        } else if (key == "ca-file") {
            if (!isAbsolutePath(value))
                return "ca-file is not an absolute path";
            caNamed = true;
            broker.caFile = std::string(value);
        } else if (key == "credentials-file") {
            if (!isAbsolutePath(value))
                return "credentials-file is not an absolute path";
            credentialsNamed = true;
            broker.credentialsFile = std::string(value);
        } else if (key == "topic-prefix") {
            if (!isTopicPrefix(value))
                return "topic-prefix is not a topic's levels without wildcards";
            prefixNamed = true;
            broker.topicPrefix = std::string(value);
        } else if (key == "plain-mqtt") {
            if (value != "allowed")
                return "plain-mqtt can only be \"allowed\"";
            plainAllowed = true;
        } else if (identity.knows(key)) {
            return identity.take(key, value);
        } else if (key == "firmware") {
            if (!isAbsolutePath(value))
                return "firmware is not an absolute path";
            identity.released.path = std::string(value);
        } else if (key == "firmware-sha256") {
            if (!isSha256(value))
                return "firmware-sha256 is not 64 lowercase hex digits";
            identity.released.sha256 = std::string(value);
        } else {
            // A misspelt key refuses the whole file, so that a setting is not silently passed
            // over.
            return "the key \"" + std::string(key) + "\" is not known";
        }
        return {};
    });
    // From here on the rules span several keys, so their problems name no line. Each one runs only
    // while no problem is known, which keeps the first. An empty name means that no station line
    // came, as an empty value was refused above.
    if (problem.empty() && parsed.station.name.empty())
        problem = "the station is not named (station = ...)";
    if (problem.empty() && !brokerNamed && (caNamed || credentialsNamed || prefixNamed || plainAllowed))
        problem = "the broker's settings are given without a broker";
    if (problem.empty() && plain && !plainAllowed)
        problem = "the broker is plain mqtt://, which anyone on the network can read and forge, "
                  "without plain-mqtt = allowed";
    if (problem.empty() && plain && caNamed)
        problem = "a ca-file is given for a plain mqtt:// broker";
    if (problem.empty())
        problem = identity.problem();
    // True when exactly one of the two is given: a path without a hash, or a hash without a path.
    if (problem.empty() && identity.released.path.empty() != identity.released.sha256.empty())
        problem = "released firmware needs both firmware and firmware-sha256";
    // Returns an empty station, so that nothing of a refused file reaches the caller.
    if (!problem.empty())
        return {{}, problem};
    // The local broker holds defaults even when the file names none, so it is copied only when
    // named; otherwise the station's optional stays empty. The numbering follows the same rule.
    if (brokerNamed)
        parsed.station.broker = broker;
    if (identity.anyNamed)
        parsed.station.numbering = identity.numbering;
    if (!identity.released.path.empty())
        parsed.station.released = identity.released;
    return parsed;
}

Credentials readCredentials(const std::string &path, uid_t administrator)
{
    Credentials credentials;
    std::string text;
    bool absent = false;
    credentials.problem = readTrusted(path, administrator, true, text, absent);
    // readTrusted's problem already names the path, so it goes back without the prefix added
    // below.
    if (!credentials.problem.empty())
        return credentials;
    bool userNamed = false;
    credentials.problem = eachPair(text, [&](std::string_view key, std::string_view value) -> std::string {
        if (key == "user") {
            userNamed = true;
            credentials.user = std::string(value);
        } else if (key == "password") {
            credentials.password = std::string(value);
        } else {
            return "the key \"" + std::string(key) + "\" is not known";
        }
        return {};
    });
    // An empty or missing password is accepted; only the user is required.
    if (credentials.problem.empty() && (!userNamed || credentials.user.empty()))
        credentials.problem = "no user is named (user = ...)";
    // A problem on a later line can come after user or password was stored, so both are emptied.
    if (!credentials.problem.empty()) {
        credentials.problem = path + ", " + credentials.problem;
        credentials.user.clear();
        credentials.password.clear();
    }
    return credentials;
}

// Joins the parts as they stand. parseStation has checked prefix and name, but leaf is not checked
// here, so the caller must pass valid topic levels.
std::string stationTopic(const Broker &broker, const Station &station, std::string_view leaf)
{
    return broker.topicPrefix + '/' + station.name + '/' + std::string(leaf);
}

std::string portTopicLevel(std::string_view port)
{
    constexpr std::string_view devices = "/dev/";
    if (port.substr(0, devices.size()) == devices)
        port.remove_prefix(devices.size());
    std::string level(port);
    // Works byte by byte, so a two-byte UTF-8 character becomes "__". A space stays as it is.
    for (char &c : level)
        if (c == '/' || c == '+' || c == '#' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            c = '_';
    // "/dev/" alone leaves nothing, and an empty level would give "//" or a '/' at the topic's
    // end.
    return level.empty() ? std::string("_") : level;
}

} // namespace station
