#pragma once
// Drop-down list filled from a second data source: each row offers its key (KeyField) under the text of
// its list fields (ListField, several separated by ';', the one at ListFieldIndex shown when closed).
// Choosing a row writes its key into the bound field at once. Extra rows ("<Todas>") may come first.
// Without a data source of its own it is an unbound lookup: KeyValue/SetKeyValue and keyValueChanged.
#include <QComboBox>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/ui/controls/FieldBinding.h"

class QStandardItemModel;

namespace erp::ui {

class DbLookupCombo : public QComboBox, public FieldBinding {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);
    ~DbLookupCombo() override;

    db::DataSource* ListSource() const;
    void SetListSource(db::DataSource* source);
    QString KeyField() const { return m_keyField; }
    void SetKeyField(const QString& name);
    QString ListField() const { return m_listFields.join(QLatin1Char(';')); }
    void SetListField(const QString& names);
    int ListFieldIndex() const { return m_listFieldIndex; }
    void SetListFieldIndex(int index);

    // Rows offered before the list's own, in the order added.
    void AddExtraRow(const QVariant& key, const QString& caption);
    void ClearExtraRows();

    // The key of the chosen row; invalid when none.
    QVariant KeyValue() const;
    // From code; while the bound row is being edited the key goes into the field too. A key that is in
    // no row leaves nothing chosen.
    void SetKeyValue(const QVariant& key);
    // Reloads the rows from the list's dataset (done by itself when that dataset opens or changes).
    void RefreshList();

    void readFromField(db::Field* field) override;
    void writeToField(db::Field& field) override;

signals:
    void keyValueChanged(const QVariant& key);

protected:
    void showPopup() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class ListLink;
    int rowOfKey(const QVariant& key) const;
    QString shownKey() const;
    void display(const QVariant& key);
    void choose(const QVariant& key, bool write);
    void userChose(int row);

    std::unique_ptr<ListLink> m_listLink;
    QStandardItemModel* m_model;
    QString m_keyField;
    QStringList m_listFields;
    int m_listFieldIndex = 0;
    std::vector<std::pair<QVariant, QString>> m_extraRows;
    QVariant m_key; // the key to show, kept across list reloads even when no row has it
    int m_row = -1;
    QString m_shown; // shownKey() when last told
    bool m_quiet = false;
};

} // namespace erp::ui
