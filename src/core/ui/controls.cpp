#include "core/ui/controls.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "core/ui/qt_text.h"
#include "core/ui/screen.h"

namespace velmar::ui {
namespace {

template <typename Control, typename Sender, typename Signal>
Control* act_on(Control* control, Sender* sender, Signal signal, Action action) {
    QObject::connect(sender, signal, control, [control, action = std::move(action)] { act(control, action); });
    return control;
}

}  // namespace

Label::Label(std::string_view text, Role role) {
    constexpr const char* roles[] = {"plain", "title", "heading", "note", "warning"};
    setProperty("role", roles[static_cast<int>(role)]);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    set(text);
}

Label* Label::named(std::string_view name) {
    setObjectName(qt(name));
    return this;
}

Label* Label::wrapped() {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setWordWrap(true);
    return this;
}

Label* Label::blinking() {
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, [this] { setVisible(isHidden()); });
    timer->start(500);
    return this;
}

void Label::set(std::string_view text) {
    setText(qt(text));
}

TextBox::TextBox(std::string_view name, int characters) {
    setObjectName(qt(name));
    if (characters > 0) {
        constexpr int padding = 22;
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setFixedWidth(fontMetrics().horizontalAdvance(QString(characters, '0')) + padding);
    }
}

TextBox* TextBox::read_only() {
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    return this;
}

TextBox* TextBox::password() {
    setEchoMode(Password);
    return this;
}

TextBox* TextBox::at_most(int characters) {
    setMaxLength(characters);
    return this;
}

TextBox* TextBox::digits(int count) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(count)), this));
    return this;
}

TextBox* TextBox::right_aligned() {
    setAlignment(Qt::AlignRight);
    return this;
}

TextBox* TextBox::on_change(Action action) {
    return act_on(this, this, &QLineEdit::textEdited, std::move(action));
}

TextBox* TextBox::on_leave(Action action) {
    leave_action_ = std::move(action);
    return this;
}

TextBox* TextBox::on_enter(Action action) {
    enter_action_ = std::move(action);
    return this;
}

std::string TextBox::value() const {
    // With a mask, text() drops the blanks that keep each digit in its place.
    return (inputMask().isEmpty() ? text() : displayText()).toStdString();
}

void TextBox::set(std::string_view text) {
    setText(qt(text));
    setCursorPosition(0);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        act(this, leave_action_);
    }
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
    } else if (enter_action_) {
        act(this, enter_action_);
    } else {
        focusNextChild();
    }
}

FigureBox::FigureBox(std::string_view name, int decimals, int characters)
    : TextBox(name, characters), decimals_(decimals) {
    read_only()->right_aligned();
}

void FigureBox::set(double number) {
    TextBox::set(grouped(number, decimals_));
}

MemoBox::MemoBox(std::string_view name, int lines) {
    setObjectName(qt(name));
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    if (lines > 0) {
        constexpr int padding = 18;
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight((fontMetrics().lineSpacing() + 1) * lines + padding);
    }
}

void MemoBox::set(std::string_view text) {
    setPlainText(qt(text));
}

CheckBox::CheckBox(std::string_view name, std::string_view caption, bool ticked) : QCheckBox(qt_caption(caption)) {
    setObjectName(qt(name));
    setChecked(ticked);
}

CheckBox* CheckBox::on_change(Action action) {
    return act_on(this, this, &QCheckBox::clicked, std::move(action));
}

OptionGroup::OptionGroup(std::string_view name, const Strings& captions, Qt::Orientation orientation)
    : group_(new QButtonGroup(this)) {
    setObjectName(qt(name));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Items buttons;
    for (const std::string& caption : captions) {
        auto* button = new QRadioButton(qt_caption(caption));
        group_->addButton(button, static_cast<int>(buttons.size()));
        buttons.emplace_back(button);
    }
    setLayout(orientation == Qt::Horizontal ? row(buttons) : column(buttons));
    layout()->setSpacing(orientation == Qt::Horizontal ? 12 : 2);
    set(0);
}

OptionGroup* OptionGroup::on_change(Action action) {
    return act_on(this, group_, &QButtonGroup::idClicked, std::move(action));
}

int OptionGroup::value() const {
    return group_->checkedId();
}

void OptionGroup::set(int option) {
    group_->button(option)->setChecked(true);
}

Choices choices_of(const Strings& values) {
    Choices choices;
    for (const std::string& value : values) {
        choices.push_back({value, value});
    }
    return choices;
}

DropDown::DropDown(std::string_view name, int characters) {
    setObjectName(qt(name));
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(characters);
    setMaxVisibleItems(16);
}

DropDown* DropDown::on_change(Action action) {
    return act_on(this, this, &QComboBox::activated, std::move(action));
}

DropDown* DropDown::offer(const Choices& choices) {
    clear();
    for (const Choice& choice : choices) {
        addItem(qt(choice.text), qt(choice.value));
    }
    return this;
}

std::string DropDown::value() const {
    return currentData().toString().toStdString();
}

void DropDown::set(std::string_view value) {
    setCurrentIndex(findData(qt(value)));
}

Pages::Pages(std::string_view name, const std::vector<Page>& pages) {
    setObjectName(qt(name));
    for (const Page& page : pages) {
        QLayout* items = column(page.items);
        items->setContentsMargins(10, 10, 10, 10);
        addTab(panel("", items), qt_caption(page.caption));
    }
}

Pages* Pages::on_change(Action action) {
    return act_on(this, this, &QTabWidget::currentChanged, std::move(action));
}

}  // namespace velmar::ui
