#pragma once
// What the two record-editor bases share: the table of control states that the read-only mode changes,
// the exit handlers of their controls, and the transactional save and delete of the edit protocol.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

class QWidget;

namespace erp::db {
class Query;
}

namespace erp::forms {

using TNotifyEvent = std::function<void(QObject* Sender)>;

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow; // entry 0 only
};

// The read-only mode's record: entry 0 keeps the form's show handler, each further entry a control the
// mode disabled (speed buttons and menu items) or made read-only (data grids). Only those exact kinds
// count; descendant classes of them are left alone.
class SavedObjectTable {
public:
    // Detaches `onShow` into entry 0 and records and locks every tool button but `exceto1` and every menu
    // item but `exceto2`, and every data grid, in the form's component order. When the table already holds
    // an earlier opening's states (the mode was never undone), those are kept: the controls are only locked
    // again, and what was not recorded yet is added.
    void aplica(QWidget* form, const QObject* exceto1, const QObject* exceto2, TNotifyEvent& onShow);
    // Gives the form its show handler and every control its recorded state back, and empties the table.
    void restaura(TNotifyEvent& onShow);
    // The show handler kept in entry 0, or none.
    const TNotifyEvent& onShowGuardado() const;

    int Count() const { return int(m_itens.size()); }
    const TSavedObject& operator[](int i) const { return m_itens.at(size_t(i)); }

private:
    std::vector<TSavedObject> m_itens;
};

// Exit handlers of controls: run when the control loses the focus, after the control has put its value
// into its field (not when the field refused it).
class ExitHandlers : public QObject {
public:
    explicit ExitHandlers(QObject* parent = nullptr);
    void set(QWidget* control, TNotifyEvent handler);
    TNotifyEvent get(QWidget* control) const;
    // Detaches the handler; `set` attaches it again.
    TNotifyEvent take(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unordered_map<QObject*, TNotifyEvent> m_handlers;
};

// The save of the record editors in one transaction: start one unless open, `passos` (post, apply, the
// commit hook), commit; on failure roll back, run `recupera` and raise again; after success commit the
// cached updates. The commit and the rollback end a transaction the caller had open too.
void gravaEmTransacao(db::Query& query, const std::function<void()>& passos,
                      const std::function<void()>& recupera);

} // namespace erp::forms
