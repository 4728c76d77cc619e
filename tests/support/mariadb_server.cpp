/*
 * Gives a test a MariaDB server of its own. A data folder is prepared once as a template, then
 * copied for each server, and an init file creates the database and the user when mariadbd starts.
 * Starting means launching the process and polling until a login succeeds; SQL is then run through
 * the mariadb client program. Stopping kills the process, while a restart shuts it down in order
 * and starts it again on the same data and port.
 */
#include "support/mariadb_server.h"

#include <QLockFile>
#include <QProcess>
#include <csignal>
#include <random>

#include <fmt/format.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/error.h"
#include "support/command.h"
#include "support/loopback.h"

namespace velmar::test {
namespace {

namespace fs = std::filesystem;

/// Small files, since each server gets a copy, and no waiting for the disk.
Strings with_common_options(const std::string& program, const Path& data, const Strings& options) {
    Strings command{program,
                    "--no-defaults",
                    "--datadir=" + to_text(data),
                    "--innodb-log-file-size=8M",
                    "--innodb-data-file-path=ibdata1:4M:autoextend",
                    "--innodb-temp-data-file-path=ibtmp1:4M:autoextend",
                    "--innodb-buffer-pool-size=32M",
                    "--innodb-flush-log-at-trx-commit=0",
                    "--innodb-use-native-aio=0",
                    "--debug-no-sync",
                    "--skip-name-resolve"};
    // The server refuses to run as root unless told to by name.
    if (geteuid() == 0) {
        command.emplace_back("--user=root");
    }
    // The caller's options come last, so they win over the common ones when both set the same
    // value.
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

/// Setting up a data folder takes seconds, so it is done once in the build folder for all test programs.
Path template_folder() {
    Path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "mariadb-template";
    QLockFile lock(QString::fromStdString(to_text(folder) + ".lock"));
    // Zero keeps the lock from expiring by age. With Qt's default of thirty seconds, a slow set-up
    // could lose it to another test program.
    lock.setStaleLockTime(0);
    // The folder is looked for again under the lock, since another program may have finished it
    // during the wait.
    if (!folder_exists(folder) && lock.lock() && !folder_exists(folder)) {
        const TemporaryFolder draft(folder.parent_path());
        // Without --force it refuses a machine whose own name does not resolve, which a bare root may be.
        run_command(with_common_options("mariadb-install-db", draft / "data",
                                        {"--skip-test-db", "--force", "--tmpdir=" + to_text(draft.path())}));
        fs::remove_all(draft / "data/sys");
        // The draft lies beside the template, so this is a rename within one file system, and the
        // folder appears under its final name only when complete. A failed set-up leaves no
        // template, and the next program tries again.
        fs::rename(draft / "data", folder);
    }
    return folder;
}

bool accepts(const MysqlSettings& settings) {
    try {
        const MysqlConnection connection(settings);
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

MariaDbServer::MariaDbServer(const std::string& database, const Strings& options)
    : options_(options),
      settings_{.host = "127.0.0.1",
                .user = "tester",
                .password = fmt::format("pw{:08x}", std::random_device()()),
                .database = database} {
    fs::copy(template_folder(), folder_ / "data", fs::copy_options::recursive);
    // The init file is run at every start, a restart included, hence IF NOT EXISTS.
    write_file(folder_ / "init.sql", fmt::format("CREATE DATABASE IF NOT EXISTS {};\n"
                                                 "GRANT ALL ON *.* TO {}@'%' IDENTIFIED BY '{}' WITH GRANT OPTION;\n",
                                                 mysql_name(database), settings_.user, settings_.password));
    // Another test may take the free port before the server does.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The temporary socket finds a free port and closes at the end of this statement, which
        // leaves the port for mariadbd to bind.
        settings_.port = LoopbackSocket().port();
        if (start()) {
            return;
        }
    }
    throw std::runtime_error("mariadbd did not start:\n" + read_file(folder_ / "log"));
}

MariaDbServer::~MariaDbServer() {
    stop();
}

bool MariaDbServer::start() {
    // A socket file left by an earlier run would make the loop below take the new server for ready
    // too soon.
    fs::remove(folder_ / "socket");
    QStringList words;
    for (const std::string& word : with_common_options("/usr/sbin/mariadbd", folder_ / "data", options_)) {
        words << QString::fromStdString(word);
    }
    const QString folder = QString::fromStdString(to_text(folder_.path()));
    words << "--bind-address=127.0.0.1" << QString("--port=%1").arg(settings_.port) << "--socket=" + folder + "/socket"
          << "--tmpdir=" + folder << "--init-file=" + folder + "/init.sql"
          << "--character-set-server=utf8";

    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(folder + "/log", QIODevice::Append);
    // The kernel kills the server when the thread that started it ends, even if the test crashes
    // and no destructor runs. That thread must therefore outlive the server.
    process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_->start(words.front(), words.mid(1));
    // Each round waits up to 20 ms for an exit, so 3000 rounds give the server about a minute. One
    // that exits early, as when its port is taken, ends the loop at once.
    for (int round = 0; round < 3000 && process_->state() != QProcess::NotRunning; ++round) {
        // The socket file comes after the port, so the port is by then this server's own.
        if (!process_->waitForFinished(20) && fs::exists(folder_ / "socket") && accepts(settings_)) {
            return true;
        }
    }
    stop();
    return false;
}

Strings MariaDbServer::run(const std::string& sql) const {
    const std::string output = run_command(
        {"mariadb", "--no-defaults", "--batch", "--raw", "--skip-column-names", "--default-character-set=utf8mb4",
         "--host=" + settings_.host, "--port=" + std::to_string(settings_.port), "--user=" + settings_.user,
         "--password=" + settings_.password, settings_.database},
        sql);
    // The client separates columns with tabs, so a row of 1 and a comes back as 1|a. With --raw, a
    // line feed inside a value splits its row over two lines.
    return lines_of(replace_all(output, "\t", "|"));
}

void MariaDbServer::stop() {
    process_->kill();
    process_->waitForFinished();
}

void MariaDbServer::restart() {
    // Asks for an orderly shutdown, unlike stop. The log is not flushed at each commit, so a kill
    // could lose the latest transactions, which a test expects to find after a restart.
    process_->terminate();
    process_->waitForFinished(-1);
    if (!start()) {
        throw std::runtime_error("mariadbd did not start again:\n" + read_file(folder_ / "log"));
    }
}

}  // namespace velmar::test
