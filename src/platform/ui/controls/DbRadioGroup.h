#pragma once
// Radio group whose items store values of their own ("F"/"J", 0/1, "01".."05") in a field. A click writes
// the item's value at once; ItemIndex set from code goes into the field too while the row is being edited.
// itemIndexChanged fires on every change of the chosen item, whoever made it.
#include <QGroupBox>
#include <QStringList>
#include <vector>

#include "platform/ui/controls/FieldBinding.h"

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace erp::ui {

class DbRadioGroup : public QGroupBox, public FieldBinding {
    Q_OBJECT
public:
    explicit DbRadioGroup(QWidget* parent = nullptr);
    explicit DbRadioGroup(const QString& caption, QWidget* parent = nullptr);

    // An item without a value of its own stores its caption.
    void AddItem(const QString& caption, const QString& value = QString());
    void SetItems(const QStringList& captions, const QStringList& values = {});
    void ClearItems();
    int Count() const { return int(m_items.size()); }
    QString ItemCaption(int index) const;
    QString ItemValue(int index) const;
    QRadioButton* ItemButton(int index) const;
    void SetItemEnabled(int index, bool enabled);

    // Items laid out in this many columns, filled column by column.
    int Columns() const { return m_columns; }
    void SetColumns(int columns);

    // -1: none chosen.
    int ItemIndex() const { return m_index; }
    void SetItemIndex(int index);
    // The stored value of the chosen item; empty when none.
    QString Value() const { return ItemValue(m_index); }
    void SetValue(const QString& value) { SetItemIndex(indexOfValue(value)); }
    int indexOfValue(const QString& value) const;

    void readFromField(db::Field* field) override;
    void writeToField(db::Field& field) override;

signals:
    void itemIndexChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QString caption;
        QString value;
        QRadioButton* button;
    };
    void clicked(int index);
    void show(int index);
    void choose(int index, bool write);
    void relayout();

    std::vector<Item> m_items;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    int m_columns = 1;
    int m_index = -1;
    bool m_quiet = false;
};

} // namespace erp::ui
