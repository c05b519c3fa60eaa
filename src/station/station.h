#pragma once

#include "imagepatch.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// The station file: a plain text file that the bench's administrator writes, and Quellart only
// reads. It names the station and, optionally, the line's MQTT broker. Without it nothing changes.
//
//     # comment
//     station = bench-3
//     broker = mqtts://line.example.org:8883
//     ca-file = /etc/quellart/line-ca.pem
//     credentials-file = /etc/quellart/line.credentials
//     topic-prefix = quellart
//     plain-mqtt = allowed        (needed for a broker named mqtt://, which the network can read)
//
// A serial number per board, written into each board's copy of the image (numbers in decimal, or
// hex after 0x):
//     serial-offset = 0x3ff0      where it goes in the image
//     serial-format = le32        le32, le64, ascii-dec:<width> or ascii-hex:<width>
//     serial-first = 1000         the station's range, both ends included
//     serial-last = 1999
//     serial-step = 1             (1 unless given)
//     serial-source = counter     counter: the station's next number; barcode: scanned per board
//     serial-overwrite = allowed  (the bytes at the number's place need not be erased, 0xFF)
//     crc32-offset = 0x3ffc       (the CRC-32 of every byte before it, little-endian, fixed up)
// Released firmware, the only file the station writes, checked byte for byte:
//     firmware = /srv/line/released/board-2.4.bin
//     firmware-sha256 = <64 hex digits>
namespace station {

struct Broker
{
    bool tls = true; // mqtts://, the server's certificate verified; false only with plain-mqtt = allowed
    std::string host;
    int port = 8883; // 8883 for mqtts, 1883 for mqtt, unless the address names one
    std::string caFile;          // the CA that signed the broker's certificate; empty: the system's CAs
    std::string credentialsFile; // empty: the broker is reached without a user name
    std::string topicPrefix = "quellart";
};

// The one firmware file the station writes, with the SHA-256 its bytes must have.
struct ReleasedFirmware
{
    std::string path;
    std::string sha256; // 64 lowercase hex digits
};

struct Station
{
    std::string name;
    std::optional<Broker> broker;
    std::optional<serialnumber::Numbering> numbering; // none: every board gets the same bytes
    std::optional<ReleasedFirmware> released;         // none: any file may be written
};

// What reading the station file came to.
struct StationRead
{
    enum class State { Absent, Refused, Read };
    State state = State::Absent;
    Station station;
    std::string problem; // why it is refused, as a sentence; empty unless Refused
};

// /etc/quellart/station.conf. In builds with the measuring hooks only, QUELLART_STATION_FILE names
// another, which the tests write; the installed program never takes it from the environment.
std::string stationFilePath();

// Reads the station file at stationFilePath(): see readStationFile.
StationRead readStation();

// Reads and checks the file: used only while it is a regular file, not a link, owned by root and
// writable by no one else, in a folder of root's that no one else can write in. administrator is
// the one user besides root trusted as its owner (root itself in the installed program; the tests'
// user in builds with the measuring hooks). A file that is not there is Absent; any other problem,
// a key unknown or a value wrong included, makes it Refused.
StationRead readStationFile(const std::string &path, uid_t administrator);

// The file's text as a station; problem says why it is not one, naming the line.
struct Parsed
{
    Station station;
    std::string problem;
};
Parsed parseStation(std::string_view text);

// The broker's user name and password, from the credentials file the station file names:
//     user = bench-3
//     password = ...
// used only while it is a regular file, not a link, owned by root (or administrator), that no one
// else may write and that others than its group may not read.
struct Credentials
{
    std::string user;
    std::string password;
    std::string problem; // why they cannot be used; empty when they can
};
Credentials readCredentials(const std::string &path, uid_t administrator);

// The administrator readStation() trusts besides root.
uid_t trustedAdministrator();

// <prefix>/<station>/<leaf>: "quellart/bench-3/runs".
std::string stationTopic(const Broker &broker, const Station &station, std::string_view leaf);
// A port as one topic level: "/dev/ttyUSB0" is "ttyUSB0", "/dev/serial/by-id/usb-x" is
// "serial_by-id_usb-x"; '/', '+', '#' and every byte outside printable ASCII become '_', so that
// the level is always a topic's.
std::string portTopicLevel(std::string_view port);

} // namespace station
