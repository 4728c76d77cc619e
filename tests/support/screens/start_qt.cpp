#include <QApplication>

#include <gmock/gmock.h>

#include "core/ui/theme.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // The smallest display that users have, less the task bar. Offscreen windows complain of what they cannot do.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELMAR_DISPLAY_FILE);
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QApplication application(argc, argv);
    velmar::ui::apply_theme();
    return RUN_ALL_TESTS();
}
