/*
 * Shows a panel with two lines of text and a bar over a screen while a long operation holds the
 * GUI thread. The operation's calls store their newest text or share and then ask for a repaint,
 * which happens at most once in 100 ms; calls in between change only the stored values. The
 * repaint also runs the event loop for a moment, with user input filtered out, so that the windows
 * redraw.
 */
#include "core/ui/progress_panel.h"

#include <QApplication>
#include <QLayout>
#include <QProgressBar>

#include "core/ui/controls.h"
#include "core/ui/qt_text.h"

namespace velmar::ui {
namespace {

constexpr int repaint_interval_ms = 100;
constexpr int panel_width = 520;
constexpr int bar_steps = 1000;

class InputDropper : public QObject {
public:
    InputDropper() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* /*target*/, QEvent* event) override {
        // Swallowing a close event is not enough: Qt creates it accepted, and the window would
        // close unless it is ignored here.
        const bool is_close = event->type() == QEvent::Close;
        if (is_close) {
            event->ignore();
        }
        return is_close || event->isInputEvent() || event->type() == QEvent::Shortcut;
    }
};

void show_line(Label* line, const std::string& text) {
    line->setText(line->fontMetrics().elidedText(qt(text), Qt::ElideRight, panel_width - 48));
}

}  // namespace

ProgressPanel::ProgressPanel(QWidget* screen, std::string_view heading, std::string_view waiting)
    : step_(new Label("", heading.empty() ? Role::heading : Role::plain)),
      detail_(new Label),
      bar_(new QProgressBar),
      step_text_(waiting),
      detail_text_(waiting) {
    bar_->setRange(0, bar_steps);
    bar_->setTextVisible(false);
    panel_ = card({heading.empty() ? nullptr : new Label(heading, Role::heading), step_, detail_, bar_});
    panel_->setProperty("role", "progress");
    panel_->layout()->setContentsMargins(20, 16, 20, 20);
    panel_->setFixedWidth(panel_width);
    panel_->setParent(screen == nullptr ? nullptr : screen->window());
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

ProgressPanel::~ProgressPanel() {
    QApplication::restoreOverrideCursor();
    delete panel_;
}

void ProgressPanel::step(std::string_view text) {
    step_text_ = text;
    repaint_when_due();
}

void ProgressPanel::detail(std::string_view text) {
    detail_text_ = text;
    repaint_when_due();
}

void ProgressPanel::advance(std::int64_t done, std::int64_t all) {
    // 50 of 200 gives 0.25, which sets the bar to 250 of its 1000 steps; a total of 0 leaves it
    // empty.
    share_ = all > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(all), 0.0, 1.0) : 0;
    repaint_when_due();
}

void ProgressPanel::repaint_when_due() {
    // panel_ is null once the window that owns it has been deleted, and the labels and the bar
    // went with it. A timer not yet started counts as due, so the first call paints at once.
    if (!panel_ || (since_repaint_.isValid() && !since_repaint_.hasExpired(repaint_interval_ms))) {
        return;
    }
    show_line(step_, step_text_);
    show_line(detail_, detail_text_);
    bar_->setValue(static_cast<int>(share_ * bar_steps));
    panel_->adjustSize();
    if (const QWidget* screen = panel_->parentWidget()) {
        panel_->move(screen->rect().center() - panel_->rect().center());
    }
    panel_->show();
    panel_->raise();

    const InputDropper dropper;
    QApplication::processEvents();
    since_repaint_.start();
}

}  // namespace velmar::ui
