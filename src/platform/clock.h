#pragma once

#include <optional>

#include "platform/date.h"

namespace velmar {

/// The local time of the machine, until it is set: then it stands still at that time.
class Clock {
public:
    DateTime now() const;
    Date today() const { return now().date; }
    void set(const DateTime& time) { set_time_ = time; }

private:
    std::optional<DateTime> set_time_;
};

}  // namespace velmar
