#pragma once

#include "runend.h"

#include <string>
#include <string_view>

namespace relay::protocol {

// Whether a run's result has reached the line's broker, as the relay tells its window: after the
// run's end, and again each time it changes, on a station whose station file names a broker.
struct LineDelivery
{
    enum class State {
        Sent,      // the broker acknowledged it
        Waiting,   // in the outbox on disk, waiting for the broker
        NotQueued, // not even in the outbox: why says why; the bench log and the record keep it
    };
    State state = State::Waiting;
    // Waiting: why, in the sender's word ("connecting", "unreachable", "credentials-refused",
    // "certificate-refused", "credentials-unusable"), and since when that holds, in seconds since
    // the epoch; 0 when not known.
    std::string problem;
    long long since = 0;
    long long outboxBytes = 0; // what the outbox holds, so that a console warns before it is full
    std::string why;           // NotQueued: why, as a sentence
    bool operator==(const LineDelivery &other) const
    {
        return state == other.state && problem == other.problem && since == other.since
            && outboxBytes == other.outboxBytes && why == other.why;
    }
};

// The outbox takes this much, and warns in every console from outboxWarningBytes on.
constexpr long long outboxCapacityBytes = 200LL * 1024 * 1024;
constexpr long long outboxWarningBytes = 100LL * 1024 * 1024;

// The payload: lines of "key=value" as the Ended message's, any other key passed over:
//   delivery=sent|waiting|not-queued, problem=WORD, since=N, outbox-bytes=N, why=TEXT
inline std::string deliveryPayload(const LineDelivery &delivery)
{
    std::string payload;
    addEndLine(payload, "delivery",
               delivery.state == LineDelivery::State::Sent        ? "sent"
               : delivery.state == LineDelivery::State::NotQueued ? "not-queued"
                                                                  : "waiting");
    if (!delivery.problem.empty())
        addEndLine(payload, "problem", delivery.problem);
    if (delivery.since > 0)
        addEndLine(payload, "since", std::to_string(delivery.since));
    addEndLine(payload, "outbox-bytes", std::to_string(delivery.outboxBytes));
    if (!delivery.why.empty())
        addEndLine(payload, "why", delivery.why);
    return payload;
}

inline LineDelivery parseDeliveryPayload(std::string_view payload)
{
    LineDelivery delivery;
    const auto number = [](std::string_view text) {
        long long value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    for (std::size_t start = 0; start < payload.size();) {
        const std::size_t end = std::min(payload.find('\n', start), payload.size());
        const std::string_view line = payload.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "delivery")
            delivery.state = value == "sent"         ? LineDelivery::State::Sent
                             : value == "not-queued" ? LineDelivery::State::NotQueued
                                                     : LineDelivery::State::Waiting;
        else if (key == "problem")
            delivery.problem = std::string(value);
        else if (key == "since")
            delivery.since = number(value);
        else if (key == "outbox-bytes")
            delivery.outboxBytes = number(value);
        else if (key == "why")
            delivery.why = std::string(value);
    }
    return delivery;
}

} // namespace relay::protocol
