#pragma once

#include <QDialog>
#include <QPrinter>

#include "core/ui/printed_pages.h"

namespace velmar::ui {

/// Shows the pages of a printout; its print button leads to the printer dialog.
class PrintPreview : public QDialog {
public:
    PrintPreview(const Printout& printout, Dialogs& dialogs, QWidget* parent);

private:
    void ask_and_print();
    /// Whether the printer took the pages; the user is told when it did not.
    bool print_on(QPrinter& printer);

    Dialogs& dialogs_;
    PrintedPages pages_;
    QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace velmar::ui
