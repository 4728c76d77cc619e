#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace velmar {

enum class Icon { none, information, warning, stop, question };

struct Message {
    std::string text;
    std::string title;
    Icon icon = Icon::information;
};

enum class Answer { yes, no, cancel };

struct FileChoice {
    /// Without the point; several are separated by blanks: "zip txt". Empty for any file.
    std::string extensions;
    /// What the dialog calls the file's name; empty for the usual words.
    std::string label;
    std::string suggested_name;
};

/// Both are empty for the usual words.
struct FolderChoice {
    std::string description;
    std::string caption;
};

/// A filled layout, ready for the printer.
struct Printout {
    std::string layout;
    std::string html;
    std::string style_sheet;
    /// Stands at the foot of each page, beside the page number.
    std::string footer;
    bool landscape = false;
};

/// How an operation tells and asks the user. Each call but `notice` waits for the user.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void tell(const Message& message) = 0;
    /// True for Yes. `preset` is the button that Enter presses.
    virtual bool ask(const Message& question, Answer preset) = 0;
    /// The same with OK and Cancel.
    virtual bool confirm(const Message& question) { return ask(question, Answer::yes); }
    /// With Yes, No and Cancel.
    virtual Answer ask_or_cancel(const Message& question) = 0;
    /// A small note that goes away at the next key or click.
    virtual void notice(const std::string& text) = 0;

    // Each gives nothing when the user cancels.
    virtual std::optional<Path> choose_file(const FileChoice& choice) = 0;
    /// A file to write; the name ends in the choice's first extension.
    virtual std::optional<Path> choose_new_file(const FileChoice& choice) = 0;
    virtual std::optional<Path> choose_folder(const FolderChoice& choice = {}) = 0;

    /// Shows the preview, from which the user prints.
    virtual void print(const Printout& printout) = 0;
};

}  // namespace velmar
