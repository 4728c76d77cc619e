#pragma once

#include <QPen>
#include <QTextDocument>
#include <optional>
#include <vector>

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

    /// Where a table that goes on over the next page ends on a page: under its last whole row.
    struct TableEnd {
        double bottom;
        double left;
        double right;
        QPen rule;
    };

private:
    /// By page, from the first: the end of the table that a page breaks, where one does.
    std::vector<std::optional<TableEnd>> table_ends(double page_height) const;

    QTextDocument document_;
    QString footer_;
    bool landscape_;
};

}  // namespace velmar::ui
