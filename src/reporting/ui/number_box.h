#pragma once

#include <QSpinBox>

#include "core/ui/qt_text.h"

namespace velmar::reporting {

/// A whole number from 0 up, with arrows to step it.
inline QSpinBox* number_box(std::string_view name, int highest, int value = 0) {
    auto* box = new QSpinBox;
    box->setObjectName(ui::qt(name));
    box->setRange(0, highest);
    box->setValue(value);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumHeight(28);
    return box;
}

}  // namespace velmar::reporting
