#pragma once

#include <QTextDocument>

#include "core/dialogs.h"

class QPrinter;

namespace velmar::ui {

/// A printout broken into pages: the heads of its tables repeat, and each page has a foot with its number.
class PrintedPages {
public:
    explicit PrintedPages(const Printout& printout);

    /// A4, upright or on its side as the layout asks.
    void prepare(QPrinter& printer) const;
    /// The printer's range of pages, or all. An Error when the printer fails.
    void print_on(QPrinter& printer);

private:
    QTextDocument document_;
    QString footer_;
    bool landscape_;
};

}  // namespace velmar::ui
