#pragma once

#include <QTimer>

#include "core/ui/screen.h"
#include "support/mariadb_server.h"
#include "support/screens/screen_test.h"

namespace velmar::test {

/// For the programs that are started by hand, with a server for their database.
class HandStartedTest : public ScreenTest {
protected:
    /// Runs the program by its name and closes each table window that it opens. Gives what those showed.
    std::vector<Strings> run(std::string_view name) {
        std::vector<Strings> inspected;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (open_screens() == Strings{"browse"}) {
                inspected.push_back(shown("rows"));
                screen().leave();
            }
        });
        user.start(10);
        open(name);
        return inspected;
    }

    MariaDbServer server;
};

}  // namespace velmar::test
