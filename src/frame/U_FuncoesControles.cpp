// Control locking, the workstation name, e-mail checks, tool-bar layout.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <optional>

#include "frame/U_Funcoes.h"
#include "platform/os/Os.h"
#include "platform/ui/controls/EditMode.h"
#include "platform/ui/controls/FieldBinding.h"

namespace {

// The classes the control routines tell apart, named as the screens' controls are.
enum class Classe {
    // Result for a control with no known name in its class chain, such as a plain panel; the
    // locking switches leave it as it is.
    Outra,
    Edit,
    DBEdit,
    OutroCustomEdit, // any other single-line or numeric edit
    Memo,
    DBMemo,
    cxDBMemo,
    cxDateEdit,
    cxDBDateEdit,
    DBDateEdit,
    DBLookupComboBox,
    DBComboBox,
    cxDBCalcEdit,
    cxDBSpinEdit,
    Button,
    SpeedButton,
    CustomRadioGroup,
    cxRadioGroup,
    cxDBRadioGroup,
    CheckBox,
    DBCheckBox,
    cxDBCheckBox,
    cxGrid,
};

// The broad routines use only the class, so descendants follow their known ancestor;
// HabilitaEdicaoControle also needs exata and leaves descendants alone.
struct Resolvida {
    Classe classe = Classe::Outra;
    bool exata = false; // the control's own class, not a descendant's
};

// Exact, case-sensitive match over one table that maps several spellings to the same class, for
// example TDBEdit and DbEdit both to DBEdit. A control class absent from the table can still be
// matched through one of its ancestors in resolve.
std::optional<Classe> porNome(QLatin1StringView nome) {
    static const std::pair<const char*, Classe> nomes[] = {
        {"TEdit", Classe::Edit},
        {"TDBEdit", Classe::DBEdit},
        {"TMemo", Classe::Memo},
        {"TDBMemo", Classe::DBMemo},
        {"TcxDBMemo", Classe::cxDBMemo},
        {"TcxDateEdit", Classe::cxDateEdit},
        {"TcxDBDateEdit", Classe::cxDBDateEdit},
        {"TDBDateEdit", Classe::DBDateEdit},
        {"TDBLookupComboBox", Classe::DBLookupComboBox},
        {"TDBComboBox", Classe::DBComboBox},
        {"TcxDBCalcEdit", Classe::cxDBCalcEdit},
        {"TcxDBSpinEdit", Classe::cxDBSpinEdit},
        {"TButton", Classe::Button},
        {"TSpeedButton", Classe::SpeedButton},
        {"TCustomRadioGroup", Classe::CustomRadioGroup},
        {"TRadioGroup", Classe::CustomRadioGroup},
        {"TDBRadioGroup", Classe::CustomRadioGroup},
        {"TcxRadioGroup", Classe::cxRadioGroup},
        {"TcxDBRadioGroup", Classe::cxDBRadioGroup},
        {"TCheckBox", Classe::CheckBox},
        {"TDBCheckBox", Classe::DBCheckBox},
        {"TcxDBCheckBox", Classe::cxDBCheckBox},
        {"TcxGrid", Classe::cxGrid},
        // The platform's data-aware controls.
        {"DbEdit", Classe::DBEdit},
        {"DbMemo", Classe::DBMemo},
        {"DbDateEdit", Classe::cxDBDateEdit},
        {"DbLookupCombo", Classe::DBLookupComboBox},
        {"DbComboBox", Classe::DBComboBox},
        {"DbCheckBox", Classe::DBCheckBox},
        {"DbRadioGroup", Classe::cxDBRadioGroup},
        {"DbGrid", Classe::cxGrid},
        // Qt's own controls stand for the plain ones.
        {"QLineEdit", Classe::Edit},
        {"QTextEdit", Classe::Memo},
        {"QPlainTextEdit", Classe::Memo},
        {"QDateTimeEdit", Classe::cxDateEdit},
        {"QDateEdit", Classe::cxDateEdit},
        {"QPushButton", Classe::Button},
        {"QToolButton", Classe::SpeedButton},
        {"QCheckBox", Classe::CheckBox},
        {"QAbstractItemView", Classe::cxGrid},
        {"QAbstractSpinBox", Classe::OutroCustomEdit},
    };
    for (const auto& [n, c] : nomes)
        if (nome == QLatin1StringView(n)) return c;
    return std::nullopt;
}

// The nearest known class up the control's class chain. A subclass of Qt's plain line edit or memo
// is some other edit (a numeric or masked one), as in the original class tree, not a TEdit.
Resolvida resolve(const QWidget* w) {
    bool exata = true;
    // The walk starts at the control's own class, and exata turns false at the first step up. A
    // QSpinBox is not in the table, so its ancestor QAbstractSpinBox answers: OutroCustomEdit, not
    // exact.
    for (const QMetaObject* mo = w->metaObject(); mo; mo = mo->superClass(), exata = false) {
        QLatin1StringView nome(mo->className());
        // Meta-object names carry their namespace while the table's do not: "erp::ui::DbEdit" has
        // its last "::" at 7, and slicing from 9 leaves "DbEdit".
        if (const qsizetype sep = nome.lastIndexOf(QLatin1StringView("::")); sep >= 0)
            nome = nome.sliced(sep + 2);
        const auto c = porNome(nome);
        if (!c) continue;
        // The leading Q tells Qt's own entries from the screens' names, so a descendant of TEdit
        // or TMemo keeps that class while one of QLineEdit becomes OutroCustomEdit.
        const bool qtPlano = nome.startsWith(QLatin1Char('Q'));
        if (!exata && qtPlano && (*c == Classe::Edit || *c == Classe::Memo))
            return {Classe::OutroCustomEdit, false};
        return {*c, exata};
    }
    return {};
}

// The edits handled as one family when a routine does not list them singly. Date edits of the cx
// classes, combo boxes and cxDBMemo are outside it, so a routine that must reach them needs its
// own case.
bool ehCustomEdit(Classe c) {
    switch (c) {
    case Classe::Edit:
    case Classe::DBEdit:
    case Classe::OutroCustomEdit:
    case Classe::Memo:
    case Classe::DBMemo:
    case Classe::DBDateEdit:
        return true;
    default:
        return false;
    }
}

// Qt's compound controls keep their inner parts as children; those are not controls of the form.
bool ehControleSimples(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// Skips child windows such as dialogs, which belong to the widget but are not laid out in it, and
// the helpers Qt names with a "qt_" prefix, such as a scroll area's viewport. The order is that of
// children().
QList<QWidget*> filhosDiretos(QWidget* w) {
    QList<QWidget*> lista;
    for (QObject* o : w->children()) {
        if (!o->isWidgetType()) continue;
        auto* filho = static_cast<QWidget*>(o);
        if (filho->isWindow() || filho->objectName().startsWith(QLatin1String("qt_"))) continue;
        lista.append(filho);
    }
    return lista;
}

// The controls a container holds, as a form's control tree sees them: a scroll area holds its
// content's controls, a tab or stacked widget its pages, and Qt's own parts are no controls.
QList<QWidget*> filhos(QWidget* w) {
    // This test comes first because a combo box or item view has child widgets of its own; without
    // it the recursion would enter them and lock their inner parts separately.
    if (ehControleSimples(w)) return {};
    // An area with no content widget yet counts as empty. The content widget itself is skipped, so
    // its controls appear as direct children of the area.
    if (auto* area = qobject_cast<QScrollArea*>(w))
        return area->widget() ? filhosDiretos(area->widget()) : QList<QWidget*>{};
    QList<QWidget*> paginas;
    if (auto* abas = qobject_cast<QTabWidget*>(w)) {
        // Pages are taken by index, hidden ones included, so the controls on tabs not currently
        // shown are locked and unlocked too.
        for (int i = 0; i < abas->count(); ++i)
            paginas.append(abas->widget(i));
        return paginas;
    }
    if (auto* pilha = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < pilha->count(); ++i)
            paginas.append(pilha->widget(i));
        return paginas;
    }
    return filhosDiretos(w);
}

// Data-aware controls keep their read-only state in their binding; Qt's editors in their property.
void setReadOnly(QWidget* w, bool on) {
    // A cross-cast: the binding is a second base beside QWidget, so dynamic_cast finds it where
    // qobject_cast on the widget type would not. On a widget that declares no readOnly property,
    // the other branch only stores a dynamic property.
    if (auto* binding = dynamic_cast<erp::ui::FieldBinding*>(w))
        binding->SetReadOnly(on);
    else
        w->setProperty("readOnly", on);
}

void setTabStop(QWidget* w, bool on) {
    // ClickFocus takes the control out of the Tab order but still lets the mouse focus it, so the
    // text of a locked edit can be selected and copied.
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// Changes only the Base role, the background of text entry, on a copy of the palette; the other
// colours stay.
void setCor(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

} // namespace

// Enables or disables the whole tree under the container. Plain edits turn read-only so their text
// stays selectable, while the other listed controls are disabled outright.
void HabilitaControles(QWidget* container, bool habilita) {
    if (!container) return;
    for (QWidget* filho : filhos(container)) {
        // Descends whenever the child holds anything and then still treats the child itself, so a
        // radio group is switched along with the buttons inside it.
        if (!filhos(filho).isEmpty()) HabilitaControles(filho, habilita);
        switch (const Classe c = resolve(filho).classe) {
        case Classe::Edit:
        case Classe::DBEdit:
            // Read-only alone still looked and tabbed like an editable edit: the lock's look goes with it.
            setReadOnly(filho, !habilita);
            setTabStop(filho, habilita);
            setCor(filho, habilita ? erp::ui::editableColor() : erp::ui::lockedColor());
            break;
        case Classe::Button:
        case Classe::SpeedButton:
        case Classe::CustomRadioGroup:
        case Classe::CheckBox:
        case Classe::DBCheckBox:
        case Classe::cxRadioGroup:
        case Classe::cxDBRadioGroup:
        case Classe::cxDateEdit:
        case Classe::cxDBDateEdit:
        case Classe::DBLookupComboBox:
        case Classe::cxGrid:
        case Classe::cxDBCheckBox:
        case Classe::cxDBSpinEdit:
            filho->setEnabled(habilita);
            break;
        default:
            // Reached by the edits without a case of their own: memos, DBDateEdit and the other
            // custom edits. Classes outside that family, such as DBComboBox, keep their state.
            if (ehCustomEdit(c)) filho->setEnabled(habilita);
            break;
        }
    }
}

// Applies an edit mode to the tree under the container, handing edits to HabilitaEdicaoControle
// one by one. Mode 2, for example, makes the edits editable but disables the buttons, which want
// exactly 1.
void HabilitaEdicaoControles(QWidget* container, int modo) {
    if (!container) return;
    for (QWidget* filho : filhos(container)) {
        // Only a child with two or more controls is entered, and it is not treated itself; with
        // one or none it is classified as a control.
        if (filhos(filho).size() > 1) {
            HabilitaEdicaoControles(filho, modo);
            continue;
        }
        const Classe c = resolve(filho).classe;
        if (ehCustomEdit(c)) {
            HabilitaEdicaoControle(filho, modo);
            continue;
        }
        switch (c) {
        case Classe::Button:
        case Classe::SpeedButton:
        case Classe::CustomRadioGroup:
        case Classe::CheckBox:
        case Classe::DBCheckBox:
        case Classe::cxRadioGroup:
            filho->setEnabled(modo == 1);
            break;
        case Classe::cxDBRadioGroup:
            // Made read-only rather than disabled, and it follows the edits' rule: any non-zero
            // mode lets it be changed.
            setReadOnly(filho, modo == 0);
            break;
        case Classe::cxDateEdit:
        case Classe::cxDBDateEdit:
        case Classe::DBLookupComboBox:
        case Classe::cxDBCalcEdit:
        case Classe::DBComboBox:
            HabilitaEdicaoControle(filho, modo);
            break;
        default:
            break;
        }
    }
}

void HabilitaEdicaoControle(QWidget* controle, int modo) {
    if (!controle) return;
    const bool editavel = modo != 0;
    // Controls the platform can lock go entirely through its own edit mode; the class switch below
    // must not run after it, or two schemes would set the same control.
    if (erp::ui::isLockable(controle)) {
        erp::ui::setEditMode(controle, editavel);
        return;
    }
    // What the platform's lock styles do not know: Qt's date edits and controls named as the screens'.
    const Resolvida r = resolve(controle);
    // A descendant may have its own idea of being locked, so only a control whose own class is in
    // the table goes on; a QSpinBox stops here.
    if (!r.exata) return;
    const QColor cor = editavel ? erp::ui::editableColor() : erp::ui::lockedColor();
    switch (r.classe) {
    case Classe::Edit:
    case Classe::DBEdit:
    case Classe::DBLookupComboBox:
    case Classe::DBDateEdit:
    case Classe::DBComboBox:
    case Classe::cxDateEdit:
    case Classe::cxDBDateEdit:
    case Classe::cxDBCalcEdit:
        // Unlocking also undoes an earlier setEnabled(false), as left by HabilitaControles.
        // Locking never disables, which keeps the text selectable.
        if (editavel) controle->setEnabled(true);
        setReadOnly(controle, !editavel);
        setTabStop(controle, editavel);
        setCor(controle, cor);
        break;
    case Classe::Memo:
    case Classe::DBMemo:
        // A locked memo can still be reached with Tab, to scroll and copy its text.
        if (editavel) controle->setEnabled(true);
        setReadOnly(controle, !editavel);
        setTabStop(controle, true);
        setCor(controle, cor);
        break;
    case Classe::cxDBMemo:
        // Only the read-only state and the colour change here; enabled state and focus policy stay
        // as the screen set them.
        setReadOnly(controle, !editavel);
        setCor(controle, cor);
        break;
    default:
        break;
    }
}

void HabilitaEdicaoCampo(QWidget* controle, bool editavel) {
    HabilitaEdicaoControle(controle, editavel ? 1 : 0);
}

QString RetornaNomeEstacao() {
    return erp::os::workstationName();
}

// Accepts ASCII letters, digits, "-", "." and "_" only; accented letters, spaces and "+" fail. An
// empty text passes, so callers check for emptiness themselves.
bool CaracteresValidosEmail(const QString& texto) {
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        const bool valido = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'-' || u == u'.' || u == u'_';
        if (!valido) return false;
    }
    return true;
}

bool ValidaEmail(const QString& email) {
    // A blank address counts as valid, so a field that must be filled needs its own check.
    if (email.trimmed().isEmpty()) return true;
    // Splits at the first "@"; a second one falls in the domain and is refused by the character
    // check. The text is not trimmed, so surrounding spaces are refused there as well.
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    if (arroba < 0) return false;
    const QString usuario = email.left(arroba);
    const QString dominio = email.mid(arroba + 1);
    if (usuario.isEmpty() || dominio.size() < 5) return false;
    // At least two characters after the domain's first dot.
    const qsizetype ponto = dominio.indexOf(QLatin1Char('.'));
    // With five characters, "ab.cd" passes (dot at 2, 3 is not above 3) and "abc.d" fails (dot at
    // 3, 4 is above 3).
    if (ponto < 0 || ponto + 1 > dominio.size() - 2) return false;
    return CaracteresValidosEmail(usuario) && CaracteresValidosEmail(dominio);
}

void OrganizaBotoesBarra(QWidget* barra) {
    if (!barra) return;
    const QList<QWidget*> controles = filhosDiretos(barra);
    const int n = int(controles.size());
    int x = 0;
    // Tags are expected to run from 0 to n - 1 without repeats: a control with a higher tag is not
    // moved, and of two with the same tag only the first is. With widths 30, 40 and 50 and the
    // middle one hidden, the others land at 0 and 30.
    for (int tag = 0; tag < n; ++tag) {
        for (QWidget* c : controles) {
            bool ok = false;
            // A control without a tag converts to 0 with ok false, so testing ok keeps it from
            // being taken for tag 0.
            if (c->property("tag").toInt(&ok) != tag || !ok) continue;
            // isHidden looks at the control's own flag, so the layout also works before the bar is
            // on screen, when isVisible would be false for all of them.
            if (!c->isHidden()) {
                c->move(x, c->y());
                x += c->width();
            }
            break;
        }
    }
}

QVariant IIF(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
    // An ordinary function, so both values are evaluated before the call whatever the condition; a
    // Null condition picks seFalso.
    return condicao.toBool() ? seVerdadeiro : seFalso;
}
