/*
 * Installs the build into a folder whose name has Thai letters and a space, then checks that the
 * command-line tool lists its entries and that the main program starts there and keeps running.
 */
#include <QProcess>

#include <gmock/gmock.h>

#include "core/program_folder.h"
#include "core/ui/qt_text.h"
#include "support/command.h"

namespace velmar::test {
namespace {

TEST(Installed, TheFolderRunsUnderAThaiName) {
    const TemporaryFolder temporary;
    const Path folder = temporary / "โปรแกรม 1";
    run_command({"cmake", "--install", VELMAR_BUILD_FOLDER, "--prefix", to_text(folder)});
    EXPECT_THAT(lines_of(run_command({to_text(folder / "velmar-open"), "--list"})),
                testing::Contains("58_1_import_all"));

    QProcess program;
    program.setWorkingDirectory(ui::qt(to_text(folder)));
    program.start(ui::qt(to_text(folder / "velmar")), {});
    // The drug catalogue is the last thing that the menu makes before it appears.
    const Path catalogue = ProgramFolder(folder).tables(folders::data);
    // Waits at most 600 times 100 ms, about a minute, and stops early when the catalogue is there
    // or the program has ended.
    for (int tries = 0; tries < 600 && !file_exists(catalogue) && !program.waitForFinished(100); ++tries) {
    }
    EXPECT_TRUE(file_exists(catalogue));
    EXPECT_FALSE(program.waitForFinished(1000)) << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished();
}

}  // namespace
}  // namespace velmar::test
