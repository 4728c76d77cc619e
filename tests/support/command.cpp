/*
 * Runs a child program to its end, feeding it the whole input, and hands back its standard output
 * only after a normal exit with code 0; any other end becomes an exception.
 */
#include "support/command.h"

#include <QProcess>
#include <stdexcept>

namespace velmar::test {

std::string run_command(const Strings& command, std::string_view input) {
    QStringList words;
    for (const std::string& word : command) {
        words << QString::fromStdString(word);
    }
    const QString program = words.takeFirst();
    QProcess process;
    process.start(program, words);
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Tells the program that its input is over. One that reads to the end would otherwise never
    // exit, and the wait below has no time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Some programs tell why on their standard output.
        throw std::runtime_error(command.front() + " failed: " + process.readAllStandardError().toStdString() +
                                 process.readAllStandardOutput().toStdString());
    }
    return process.readAllStandardOutput().toStdString();
}

std::string run_python(const std::string& script, const Strings& arguments, std::string_view input) {
    Strings command{"/usr/bin/python3", "-X", "utf8", "-c", script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_command(command, input);
}

Strings lines_of(std::string_view output) {
    Strings lines = split(output, '\n');
    // The final line feed leaves an empty last piece: a\nb\n splits into a, b and an empty text.
    lines.pop_back();
    return lines;
}

}  // namespace velmar::test
