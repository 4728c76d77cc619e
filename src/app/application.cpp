#include "app/application.h"

#include <QApplication>
#include <QTimer>

#include "app/entries.h"
#include "core/texts.h"
#include "core/ui/screen.h"
#include "core/ui/theme.h"
#include "core/ui/window_dialogs.h"

namespace velmar::app {
namespace {

/// At a first start the menu asks for the unit, and whatever else is to open waits for the answer.
void open_when_menu_is_free(ui::Shell& shell, std::string_view name) {
    const auto open = [&shell, name] {
        QTimer::singleShot(0, [&shell, name] { shell.act([&] { shell.open(name); }); });
    };
    ui::Screen* top = shell.screens().back();
    if (!top->isModal()) {
        open();
    } else if (!equals_ignoring_case(top->objectName().toStdString(), name)) {
        QObject::connect(top, &QDialog::finished, open);
    }
}

int run_shell(Context& context, std::string_view first) {
    ui::Shell shell(context, entries(), [] { QApplication::exit(); });
    shell.open(main_menu);
    if (!first.empty() && first != main_menu) {
        open_when_menu_is_free(shell, first);
    }
    return QApplication::exec();
}

}  // namespace

int run(char* program_name, std::string_view first) {
    int argument_count = 1;
    const QApplication application(argument_count, &program_name);
    ui::apply_theme();
    ui::WindowDialogs dialogs;
    // What copies that were killed left may hold patients' rows.
    for (const std::string& notice : clean_up_at_start()) {
        dialogs.tell({notice, core_texts::failure_title, Icon::warning});
    }
    try {
        Context context(std::filesystem::current_path(), dialogs);
        return run_shell(context, first);
    } catch (const Error& error) {
        dialogs.tell({error.what(), core_texts::failure_title, Icon::stop});
        return 1;
    }
}

}  // namespace velmar::app
