/*
 * Gives the set time where there is one, and otherwise reads the machine's clock.
 */
#include "platform/clock.h"

#include <QDateTime>

namespace velmar {

DateTime Clock::now() const {
    if (set_time_) {
        return *set_time_;
    }
    // Date and time come from one reading, so midnight cannot fall between them.
    const QDateTime local = QDateTime::currentDateTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return {{date.year(), date.month(), date.day()}, time.hour(), time.minute(), time.second()};
}

}  // namespace velmar
