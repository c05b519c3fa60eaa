#pragma once

#include <string>
#include <string_view>

namespace lineoutbox {

// A new run id: a UUID of version 4, "0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47", from the kernel's random
// numbers, so that it is unique across the line's stations and across restarts without any of them
// keeping a count. Consumers of the line's messages tell repeated messages apart by it. Empty only
// where the kernel gives no random numbers at all.
std::string newRunId();

// Whether text is a run id as newRunId() writes them: 36 characters, lowercase hexadecimal digits
// with dashes at 8, 13, 18 and 23. Only such ids make outbox names.
bool isRunId(std::string_view text);

} // namespace lineoutbox
