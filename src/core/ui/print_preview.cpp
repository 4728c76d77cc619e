#include "core/ui/print_preview.h"

#include <QLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>

#include "core/texts.h"
#include "core/ui/buttons.h"
#include "core/ui/controls.h"

namespace velmar::ui {
namespace {

/// The preview is no Screen, so its buttons are connected directly.
template <typename Button>
Button* button(std::string_view name, std::string_view caption, std::string_view icon, const Action& action) {
    auto* tile = new Button(name, caption, icon, {});
    QObject::connect(tile, &QPushButton::clicked, action);
    return tile;
}

}  // namespace

PrintPreview::PrintPreview(const Printout& printout, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), pages_(printout) {
    setWindowTitle("ตัวอย่างก่อนพิมพ์");
    pages_.prepare(printer_);

    auto* view = new QPrintPreviewWidget(&printer_);
    auto* position = new Label;
    connect(view, &QPrintPreviewWidget::paintRequested, [this](QPrinter* printer) { print_on(*printer); });
    connect(view, &QPrintPreviewWidget::previewChanged, position,
            [=] { position->set(fmt::format("หน้า {} / {}", view->currentPage(), view->pageCount())); });
    view->setZoomMode(QPrintPreviewWidget::FitToWidth);

    setLayout(column({
        row({button<btkorin2>("print", "พิมพ์", "print", [this] { ask_and_print(); }), spring(),
             button<btkorin>("previous", "ก่อนหน้า", "chevron_left",
                             [=] { view->setCurrentPage(view->currentPage() - 1); }),
             position,
             button<btkorin>("next", "ถัดไป", "chevron_right", [=] { view->setCurrentPage(view->currentPage() + 1); }),
             spring(), button<btkorin>("zoom_out", "ย่อ", "zoom_out", [=] { view->zoomOut(1.2); }),
             button<btkorin>("zoom_in", "ขยาย", "zoom_in", [=] { view->zoomIn(1.2); }),
             button<btkorin>("exit", "ปิด", "block", [this] { reject(); })}),
        grow(view),
    }));
    layout()->setContentsMargins(12, 10, 12, 10);
    resize(QSize(printout.landscape ? 1240 : 940, 960).boundedTo(screen()->availableSize() - QSize(24, 44)));
}

void PrintPreview::ask_and_print() {
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() == Accepted && print_on(printer_)) {
        accept();
    }
}

bool PrintPreview::print_on(QPrinter& printer) {
    try {
        pages_.print_on(printer);
        return true;
    } catch (const Error& error) {
        dialogs_.tell({error.what(), core_texts::failure_title, Icon::stop});
        return false;
    }
}

}  // namespace velmar::ui
