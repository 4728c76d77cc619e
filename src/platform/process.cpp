#include "platform/process.h"

#include <QProcess>

#include "platform/error.h"
#include "platform/texts.h"

namespace velmar {

void start_program(const Path& program, const Strings& arguments) {
    std::error_code ignored;
    const Path file = absolute(program, ignored);
    QStringList words;
    for (const std::string& argument : arguments) {
        words << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProgram(QString::fromStdString(to_text(file)));
    process.setArguments(words);
    process.setWorkingDirectory(QString::fromStdString(to_text(file.parent_path())));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        throw Error(platform_texts::cannot_start(program));
    }
}

}  // namespace velmar
