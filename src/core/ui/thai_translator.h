#pragma once

#include <QTranslator>

namespace velmar::ui {

/// Thai for the texts of Qt's own buttons, menus and dialogs, for which Qt brings no translation.
class ThaiTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int count) const override;
};

}  // namespace velmar::ui
