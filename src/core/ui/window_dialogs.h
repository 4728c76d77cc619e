#pragma once

#include <QString>

#include "core/dialogs.h"

class QDialog;
class QFileDialog;

namespace velmar::ui {

/// Waits for the dialog. It may come in the middle of a long operation, whose panel comes back as the work goes on.
int run_dialog(QDialog& dialog);

/// The dialogs as windows over the active screen. Every text is shown as it stands, never as markup.
class WindowDialogs : public Dialogs {
public:
    void tell(const Message& message) override;
    bool ask(const Message& question, Answer preset) override;
    bool confirm(const Message& question) override;
    Answer ask_or_cancel(const Message& question) override;
    void notice(const std::string& text) override;
    std::optional<Path> choose_file(const FileChoice& choice) override;
    std::optional<Path> choose_new_file(const FileChoice& choice) override;
    std::optional<Path> choose_folder(const FolderChoice& choice) override;
    void print(const Printout& printout) override;

private:
    std::optional<Path> run(QFileDialog& dialog, const FileChoice& choice);

    /// Where the next file dialog starts.
    QString last_folder_;
};

}  // namespace velmar::ui
