#include "core/ui/window_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <QTreeView>

#include "core/ui/controls.h"
#include "core/ui/print_preview.h"
#include "core/ui/qt_text.h"
#include "core/ui/theme.h"

namespace velmar::ui {
namespace {

/// Beyond this a message goes into a box that scrolls, so that its buttons stay on the display.
constexpr std::size_t longest_plain_message = 900;
constexpr std::size_t most_plain_lines = 16;
constexpr QSize file_dialog_size{900, 540};

/// The window that the user is working in, which may be a screen that is not modal over one that is.
QWidget* active_window() {
    return QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : QApplication::activeModalWidget();
}

QIcon picture_of(Icon kind) {
    switch (kind) {
    case Icon::information: return icon("info", colours::accent);
    case Icon::warning: return icon("warning", 0xd98e04);
    case Icon::stop: return icon("error", 0xb3261e);
    case Icon::question: return icon("help", colours::accent);
    case Icon::none: break;
    }
    return {};
}

void show_long_text(QMessageBox& box, const std::string& text) {
    auto* memo = new MemoBox("message");
    memo->set(text);
    memo->setMinimumSize(QSize(640, 380).boundedTo(box.screen()->availableSize() / 2));
    auto* grid = static_cast<QGridLayout*>(box.layout());
    grid->addWidget(memo, 0, grid->columnCount() - 1);
}

/// Where a line may not end: inside a date such as 31/10/2567.
std::vector<bool> inside_dates(const QString& text) {
    static const QRegularExpression date(R"(\d+(/\d+)+)");
    std::vector<bool> inside(text.size() + 1);
    for (auto found = date.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        std::fill(inside.begin() + match.capturedStart() + 1, inside.begin() + match.capturedEnd(), true);
    }
    return inside;
}

/// Thai text may break anywhere, and a date that follows it with it: "31/" and "10/2567". A message with a date is
/// broken into lines here, narrower than the box would make them, so that the box breaks none of them again.
QString with_whole_dates(const QString& text, const QFont& font, const QScreen& screen) {
    if (!text.contains(QRegularExpression(R"(\d/\d)"))) {
        return text;
    }
    // The box is as wide as half the display, up to 500, and its picture and margins take less than this.
    constexpr int box_widest = 500;
    constexpr int beside_text = 120;
    const int width = std::min(screen.availableGeometry().width() / 2, box_widest) - beside_text;
    QStringList lines;
    for (QString rest : text.split('\n')) {
        do {
            QTextLayout layout(rest, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(width);
            auto end = line.textStart() + line.textLength();
            layout.endLayout();
            if (const std::vector<bool> inside = inside_dates(rest); inside[end]) {
                auto start = end;
                while (inside[start]) {
                    --start;
                }
                end = start > 0 ? start : end;
            }
            QString shown = rest.left(end);
            while (shown.endsWith(' ')) {
                shown.chop(1);
            }
            lines.push_back(shown);
            rest = rest.mid(end);
        } while (!rest.isEmpty());
    }
    return lines.join('\n');
}

int run_message_box(const Message& message, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset) {
    QMessageBox box(QMessageBox::NoIcon, qt(message.title.empty() ? "Velmar2010" : message.title), "", buttons,
                    active_window());
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(picture_of(message.icon).pixmap(40, 40));
    box.setDefaultButton(preset);
    if (length(message.text) > longest_plain_message || split(message.text, '\n').size() > most_plain_lines) {
        show_long_text(box, message.text);
    } else {
        box.setText(with_whole_dates(qt(message.text), box.font(), *box.screen()));
    }
    return run_dialog(box);
}

class Notice : public Label {
public:
    explicit Notice(std::string_view text) : Label(text) {
        setParent(active_window(), Qt::ToolTip);
        setProperty("role", "notice");
        setAttribute(Qt::WA_DeleteOnClose);
        adjustSize();
        move(screen()->availableGeometry().topRight() + QPoint(-width() - 24, 48));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*target*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
            close();
        }
        return false;
    }
};

QString name_filter(const std::string& extensions) {
    if (extensions.empty()) {
        return "ทุกแฟ้ม (*)";
    }
    return qt(fmt::format("แฟ้ม {} (*.{})", upper(extensions), replace_all(extensions, " ", " *.")));
}

}  // namespace

int run_dialog(QDialog& dialog) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->property("role") == "progress") {
            widget->hide();
        }
    }
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    QApplication::restoreOverrideCursor();
    // The system hands the focus back only later, and the next dialog of the same action needs its owner now.
    if (QWidget* owner = dialog.parentWidget()) {
        QApplication::setActiveWindow(owner);
    }
    return result;
}

void WindowDialogs::tell(const Message& message) {
    run_message_box(message, QMessageBox::Ok, QMessageBox::Ok);
}

bool WindowDialogs::ask(const Message& question, Answer preset) {
    return run_message_box(question, QMessageBox::Yes | QMessageBox::No,
                           preset == Answer::yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

bool WindowDialogs::confirm(const Message& question) {
    return run_message_box(question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

Answer WindowDialogs::ask_or_cancel(const Message& question) {
    switch (run_message_box(question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return Answer::yes;
    case QMessageBox::No: return Answer::no;
    default: return Answer::cancel;
    }
}

void WindowDialogs::notice(const std::string& text) {
    (new Notice(text))->show();
}

std::optional<Path> WindowDialogs::choose_file(const FileChoice& choice) {
    QFileDialog dialog(active_window(), "เลือกแฟ้ม", last_folder_, name_filter(choice.extensions));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, choice);
}

std::optional<Path> WindowDialogs::choose_new_file(const FileChoice& choice) {
    QFileDialog dialog(active_window(), "บันทึกแฟ้ม", last_folder_, name_filter(choice.extensions));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(qt(split(choice.extensions, ' ').front()));
    dialog.selectFile(qt(choice.suggested_name));
    return run(dialog, choice);
}

std::optional<Path> WindowDialogs::choose_folder(const FolderChoice& choice) {
    // The system's folder dialogs have room for one text only.
    const std::string caption = choice.caption.empty() ? "เลือกโฟลเดอร์" : choice.caption + " - " + choice.description;
    QFileDialog dialog(active_window(), qt(caption), last_folder_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(dialog, {});
}

std::optional<Path> WindowDialogs::run(QFileDialog& dialog, const FileChoice& choice) {
    if (!choice.label.empty()) {
        dialog.setLabelText(QFileDialog::FileName, qt(choice.label));
    }
    // Qt's own size and columns leave no room for the size, the kind and the time of a file.
    dialog.resize(file_dialog_size.boundedTo(dialog.screen()->availableSize()));
    if (auto* files = dialog.findChild<QTreeView*>()) {
        files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        files->header()->setStretchLastSection(false);
    }
    if (run_dialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    last_folder_ = dialog.directory().absolutePath();
    return to_path(dialog.selectedFiles().front().toStdString()).make_preferred();
}

void WindowDialogs::print(const Printout& printout) {
    PrintPreview preview(printout, *this, active_window());
    run_dialog(preview);
}

}  // namespace velmar::ui
