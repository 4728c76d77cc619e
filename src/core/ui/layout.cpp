#include "core/ui/layout.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>

#include "core/ui/controls.h"
#include "core/ui/qt_text.h"

namespace velmar::ui {
namespace {

constexpr int gap = 8;

QLayout* box(QBoxLayout::Direction direction, const Items& items) {
    auto* layout = new QBoxLayout(direction);
    layout->setContentsMargins({});
    layout->setSpacing(gap);
    for (const Item& item : items) {
        if (item.widget != nullptr) {
            layout->addWidget(item.widget, item.share);
        } else if (item.layout != nullptr) {
            layout->addLayout(item.layout, item.share);
        } else if (item.share > 0) {
            // Without a share of its own it yields to whatever has one.
            layout->addStretch(item.share - 1);
        }
    }
    return layout;
}

}  // namespace

Item::Item(const char* text) : widget(new Label(text)) {}

Item spring() {
    return grow({});
}

Item grow(Item item, int share) {
    item.share = share;
    return item;
}

QLayout* row(const Items& items) {
    return box(QBoxLayout::LeftToRight, items);
}

QLayout* column(const Items& items) {
    return box(QBoxLayout::TopToBottom, items);
}

QLayout* table_of(const std::vector<Items>& lines) {
    auto* layout = new QGridLayout;
    layout->setContentsMargins({});
    layout->setHorizontalSpacing(gap);
    layout->setVerticalSpacing(gap - 2);
    for (int line = 0; const Items& items : lines) {
        for (int place = 0; const Item& item : items) {
            // The last item of a short line takes the rest of the line.
            const int span = &item == &items.back() ? -1 : 1;
            if (item.widget != nullptr) {
                const bool keeps_width = item.widget->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
                layout->addWidget(item.widget, line, place, 1, span, keeps_width ? Qt::AlignLeft : Qt::Alignment());
            } else if (item.layout != nullptr) {
                layout->addLayout(item.layout, line, place, 1, span);
            }
            if (dynamic_cast<Label*>(item.widget) == nullptr || item.share > 0) {
                layout->setColumnStretch(place, std::max({layout->columnStretch(place), item.share, 1}));
            }
            ++place;
        }
        ++line;
    }
    return layout;
}

QWidget* card(const Items& items) {
    auto* frame = new QFrame;
    frame->setProperty("role", "card");
    frame->setLayout(column(items));
    frame->layout()->setContentsMargins(12, 8, 12, 10);
    return frame;
}

QWidget* card(std::string_view heading, const Items& items) {
    Items all{new Label(heading, Role::heading)};
    all.insert(all.end(), items.begin(), items.end());
    return card(all);
}

QWidget* panel(std::string_view name, QLayout* group) {
    auto* widget = new QWidget;
    widget->setObjectName(qt(name));
    widget->setLayout(group);
    return widget;
}

}  // namespace velmar::ui
