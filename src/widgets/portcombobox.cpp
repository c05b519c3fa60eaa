#include "portcombobox.h"

#include "marks.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace {

// Shows an item's accessible text, where it has one, in place of the name it puts in the box.
class PortLabelDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString label = index.data(Qt::AccessibleTextRole).toString();
        if (!label.isEmpty())
            option->text = label;
    }

    // Rows a third of a line apart: a port's product and USB location read apart from the next
    // port's, where the style's rows would touch.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int lineSpacing = option.fontMetrics.lineSpacing();
        size.setHeight(qMax(size.height(), lineSpacing + (lineSpacing + 2) / 3 * 2));
        return size;
    }
};

} // namespace

PortComboBox::PortComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A text field takes drops as text to paste; a file dropped here belongs to the window around it.
    lineEdit()->setAcceptDrops(false);
    setItemDelegate(new PortLabelDelegate(this));
}

void PortComboBox::addPort(const QString &name, const QString &label, const QString &toolTip)
{
    addItem(name);
    setItemData(count() - 1, label, Qt::AccessibleTextRole);
    setItemData(count() - 1, toolTip, Qt::ToolTipRole);
}

void PortComboBox::showPopup()
{
    // The box is sized for port names; its list opens as wide as the labels need, so that two
    // adapters that differ only in where they are plugged in read differently.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth()
                            + view()->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

void PortComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // Focus coming back from the box's own list, or from another window, is no move into the box.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit entered();
}

void PortComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QPainter painter(this);
    paintDropDownArrow(painter, style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this));
}
