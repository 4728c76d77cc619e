#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "core/progress.h"

class QProgressBar;

namespace velmar::ui {

class Label;

/// The panel over a screen during a long operation: make one on the stack and hand it to the operation.
/// It appears at the first call, repaints about ten times a second and drops what the user types or clicks meanwhile.
class ProgressPanel : public Progress {
public:
    /// `heading` is a fixed first line; `waiting` is what the two lines read until the operation writes them.
    explicit ProgressPanel(QWidget* screen, std::string_view heading = "", std::string_view waiting = "");
    ~ProgressPanel() override;
    ProgressPanel(const ProgressPanel&) = delete;
    ProgressPanel& operator=(const ProgressPanel&) = delete;

    void step(std::string_view text) override;
    void detail(std::string_view text) override;
    void advance(std::int64_t done, std::int64_t all) override;

private:
    void repaint_when_due();

    QPointer<QWidget> panel_;
    Label* step_;
    Label* detail_;
    QProgressBar* bar_;
    std::string step_text_;
    std::string detail_text_;
    double share_ = 0;
    QElapsedTimer since_repaint_;
};

}  // namespace velmar::ui
