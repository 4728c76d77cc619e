/*
 * Drives the helper program over its pipes: its first output line says that it is ready, and
 * closing its input lets it end.
 */
#include "support/running_copy.h"

#include <QProcess>
#include <stdexcept>

namespace velmar::test {

RunningCopy::RunningCopy(const Strings& task) : process_(std::make_unique<QProcess>()) {
    QStringList words;
    for (const std::string& word : task) {
        words << QString::fromStdString(word);
    }
    process_->start(VELMAR_TEST_COPY, words);
    // Output may come in pieces, so this waits on until a whole line is there, the copy ends or 30
    // seconds bring nothing.
    while (!process_->canReadLine() && process_->waitForReadyRead(30'000)) {
    }
    if (!process_->canReadLine()) {
        throw std::runtime_error("the copy did not start: " + process_->readAllStandardError().toStdString());
    }
    made_ = to_path(process_->readLine().trimmed().toStdString());
}

RunningCopy::~RunningCopy() {
    kill();
}

void RunningCopy::finish() {
    process_->closeWriteChannel();
    if (!process_->waitForFinished(30'000) || process_->exitCode() != 0) {
        throw std::runtime_error("the copy failed: " + process_->readAllStandardError().toStdString());
    }
}

void RunningCopy::kill() {
    // Lets the destructor follow finish() or an earlier kill().
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(30'000);
    }
}

}  // namespace velmar::test
